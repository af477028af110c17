#pragma once

#include "engine/anim/Animated.h"
#include "engine/anim/ResetOnCopy.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace furrow {

class Object;

// Moves its object along a path at a steady speed (m/s, scaled time): from where it stands to the
// first point, then on from point to point. With `loop` it goes round again from the last point
// to the first; without, it stops at the last. The path is `waypoints` (objects, followed where
// they are now; destroyed ones are skipped) when there are any, else `points` (world positions).
// With `faceAlong` the object turns to face the way it moves.
class PathMover final : public Animated {
  public:
    std::vector<Vec3> points;
    std::vector<Ref<Object>> waypoints;
    float speed = 1.0f;
    bool loop = true;
    bool faceAlong = false;

    void pause() { run_->paused = true; }
    void resume() { run_->paused = false; }
    bool isPaused() const { return run_->paused; }
    // The index of the point it is heading for.
    std::size_t target() const { return run_->target; }
    // Reached the last point of a path that does not loop.
    bool arrived() const { return run_->arrived; }
    // Heads for the first point again.
    void restart();

    Stage stage() const override { return Stage::Move; }

  protected:
    void advance(float dt) override;

  private:
    std::vector<Vec3> path() const;
    struct Runtime {
        std::size_t target = 0;
        bool paused = false;
        bool arrived = false;
    };
    ResetOnCopy<Runtime> run_;
};

} // namespace furrow
