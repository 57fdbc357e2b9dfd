/*
 * Plain value types for 8-bit colours and blend factors, compared field by field. An untouched
 * colour is opaque white and an untouched blend pair is ordinary source-alpha blending.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    // A wider integer variable passed here is narrowed modulo 256, so 256 becomes 0; clamp before
    // the call.
    constexpr Color3B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb) : r(pr), g(pg), b(pb) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb, std::uint8_t pa)
        : r(pr), g(pg), b(pb), a(pa) {}
    // Alpha counts too: equal r, g and b with alphas 255 and 254 are different colours.
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Blend factors as GL enums, so game code can name them without GL headers.
namespace blend {
constexpr unsigned int kZero = 0;
constexpr unsigned int kOne = 1;
constexpr unsigned int kSrcColor = 0x0300;
constexpr unsigned int kOneMinusSrcColor = 0x0301;
constexpr unsigned int kSrcAlpha = 0x0302;
constexpr unsigned int kOneMinusSrcAlpha = 0x0303;
constexpr unsigned int kDstAlpha = 0x0304;
constexpr unsigned int kOneMinusDstAlpha = 0x0305;
constexpr unsigned int kDstColor = 0x0306;
constexpr unsigned int kOneMinusDstColor = 0x0307;
}  // namespace blend

struct BlendFunc {
    // With source alpha 0.25 the result is a quarter of the new colour plus three quarters of the
    // old, which expects colours not premultiplied by alpha.
    unsigned int src = blend::kSrcAlpha;
    unsigned int dst = blend::kOneMinusSrcAlpha;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

}  // namespace engine
