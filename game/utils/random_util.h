#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"

// Random numbers from the system's entropy source, which needs no seeding.
// Static operations only.
class RandomUtil : public engine::Ref {
public:
    // One 32-bit random value.
    static uint32_t Random();
    // Uniform in [0, 1): multiplied by n and truncated it is always a valid
    // index below n.
    static float Random_0_1();
    // Uniform-ish in [0, m] (the random value modulo m + 1); 0 for negative m.
    static int Random_0_Max(int m);

    // Replaces the source of Random() for tests; an empty function restores
    // the system source.
    static void SetSourceForTesting(std::function<uint32_t()> source);
};
