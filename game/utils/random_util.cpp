#include "utils/random_util.h"

#include <cerrno>
#include <cstddef>
#include <random>
#include <utility>

#if defined(__linux__)
#include <sys/random.h>
#endif

namespace {

// Filled in blocks: one system call per 64 values.
constexpr std::size_t kBufferedValues = 64;

struct SystemSource {
    uint32_t values[kBufferedValues];
    std::size_t next = kBufferedValues;

    uint32_t Take() {
        if (next == kBufferedValues) {
            Refill();
            next = 0;
        }
        return values[next++];
    }

    void Refill() {
#if defined(__linux__)
        auto* bytes = reinterpret_cast<unsigned char*>(values);
        std::size_t filled = 0;
        while (filled < sizeof values) {
            ssize_t got = getrandom(bytes + filled, sizeof values - filled, 0);
            if (got > 0)
                filled += static_cast<std::size_t>(got);
            else if (!(got < 0 && errno == EINTR))
                break;
        }
        if (filled == sizeof values) return;
#endif
        // No getrandom(2) (not Linux, or a kernel without it).
        static std::random_device device;
        for (uint32_t& v : values) v = device();
    }
};

// Main thread only, like the rest of the game; the buffer is per thread so
// a stray call from elsewhere cannot corrupt it.
thread_local SystemSource t_system_source;

std::function<uint32_t()>& TestSource() {
    static std::function<uint32_t()> source;
    return source;
}

}  // namespace

uint32_t RandomUtil::Random() {
    const std::function<uint32_t()>& source = TestSource();
    return source ? source() : t_system_source.Take();
}

float RandomUtil::Random_0_1() {
    // The top 24 bits fit a float's mantissa exactly, so the largest result
    // is 1 - 2^-24; dividing all 32 bits by 2^32 in float rounds the top
    // values up to 1.0.
    constexpr float kScale = 1.0f / 16777216.0f;  // 2^-24
    return static_cast<float>(Random() >> 8) * kScale;
}

int RandomUtil::Random_0_Max(int m) {
    // m + 1 would be 0 (or wrap) for negative m.
    if (m < 0) return 0;
    return static_cast<int>(Random() % (static_cast<uint32_t>(m) + 1u));
}

void RandomUtil::SetSourceForTesting(std::function<uint32_t()> source) {
    TestSource() = std::move(source);
}
