#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;

// A rasterised glyph: 8-bit coverage, top row first, placed relative to the
// pen on the baseline.
struct Glyph {
    int width = 0;
    int height = 0;
    int left = 0;       // pen to the bitmap's left edge
    int top = 0;        // baseline up to the bitmap's top row
    float advance = 0;  // pen movement, pixels
    std::vector<std::uint8_t> coverage;
};

// Glyphs by face, pixel size and glyph index, rasterised once and kept.
// Main thread only.
class GlyphCache {
public:
    // The cache labels use.
    static GlyphCache& shared();

    // The glyph, rasterised on first use. The reference stays valid until
    // clear() or the cache goes. A glyph the face cannot load is empty.
    const Glyph& glyph(FontFace& face, float pixelSize, unsigned int glyphIndex);

    // Glyphs rasterised so far, and lookups served from the cache.
    std::size_t rasterisedGlyphCount() const { return rasterised_; }
    std::size_t hitCount() const { return hits_; }
    std::size_t size() const { return glyphs_.size(); }
    // Drops the glyphs and zeroes the counters.
    void clear();

private:
    struct Key {
        unsigned int face;
        long size;  // 26.6
        unsigned int index;
        bool operator==(const Key& o) const { return face == o.face && size == o.size && index == o.index; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    std::size_t rasterised_ = 0;
    std::size_t hits_ = 0;
};

}  // namespace engine
