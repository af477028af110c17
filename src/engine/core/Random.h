#pragma once

#include <cstdint>
#include <random>

namespace furrow {

// Random numbers for game code. One generator per World, so a seeded run repeats exactly.
class Random {
  public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }

    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included.
    float range(float min, float max);
    // A float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

  private:
    std::mt19937 engine_;
};

} // namespace furrow
