#pragma once
// The one random source of the game, seeded once (--seed) so headless runs repeat exactly.
#include <cstdint>
#include <random>

namespace wexo::platform {

class Random {
public:
    static void Seed(uint64_t seed) { engine() = std::mt19937_64(seed); }
    // A float in [min, max].
    static float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(engine());
    }
    // An int in [min, max) like the engine's integer range; min when the range is empty.
    static int RangeInt(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine());
    }
    static float value() { return Range(0.0f, 1.0f); }
    static std::mt19937_64& engine() {
        static std::mt19937_64 e(20261222);
        return e;
    }
};

}  // namespace wexo::platform
