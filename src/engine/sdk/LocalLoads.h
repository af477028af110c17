#pragma once

#include "engine/core/Random.h"
#include "engine/sdk/LocalAdSettings.h"

#include <functional>
#include <memory>
#include <vector>

namespace furrow {

// The loads of an offline network: each ends after the configured delay, filled or not. The
// draws come from the network's own seeded generator, in the order the loads end, so the game's
// random numbers are untouched and a run repeats exactly.
class LocalLoads {
  public:
    explicit LocalLoads(const LocalAdSettings& settings) : settings_(settings), random_(settings.seed) {}

    // `done(filled)` runs after `delay` seconds unless `owner` has expired by then.
    void start(std::weak_ptr<const void> owner, float delay, std::function<void(bool filled)> done);
    void update(float realSeconds);
    std::size_t pending() const { return loads_.size(); }

  private:
    bool drawFill();
    struct Load {
        std::weak_ptr<const void> owner;
        float left;
        std::function<void(bool)> done;
    };
    const LocalAdSettings& settings_;
    Random random_;
    std::vector<Load> loads_;
};

} // namespace furrow
