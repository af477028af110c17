/*
 * Draws uniform numbers from one shared engine, so the order of calls decides which values a
 * seeded run gives.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace furrow {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both bounds: range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine_);
}

float Random::range(float min, float max) {
    if (max < min) {
        std::swap(min, max);
    }
    // Draw from [0, 1] with both ends reachable: 2^24 + 1 evenly spaced values.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
    float t = static_cast<float>(dist(engine_)) / static_cast<float>(kSteps);
    // Rounding could carry the sum just past an end.
    return std::clamp(min + (max - min) * t, min, max);
}

} // namespace furrow
