#pragma once

#include "engine/anim/Animated.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <array>
#include <vector>

namespace furrow {

// Advances every live Animated component in the animate phase, stage by stage, each stage in the
// order its components became live. Installed by installMotion().
class MotionSystem final : public WorldSystem {
  public:
    explicit MotionSystem(World& world) : world_(world) {}

    void add(Animated& component);
    void remove(Animated& component);
    std::size_t liveCount() const;

    void animate(World& world, float deltaTime) override;

  private:
    struct Entry {
        Ref<Animated> component;
        long liveFrame = 0; // frame in which it became live: it moves from the next one
    };
    World& world_;
    std::array<std::vector<Entry>, Animated::kStages> stages_;
};

} // namespace furrow
