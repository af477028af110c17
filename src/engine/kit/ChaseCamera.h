#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace furrow {

class Object;

// A camera that trails a target: `distance` behind it (in front when negative, looking back),
// `height` above it, looking down by `pitch` degrees. It swings round after the target's heading
// and closes in on its place smoothly. Settings may change at any time; the next frame's follow
// applies them. The renderer reads position() and rotation().
class ChaseCamera {
  public:
    float distance = 7.0f;
    float height = 3.0f;
    float pitch = 14.0f;
    // Follows this object; empty: the active player vehicle.
    Ref<Object> target;
    // How quickly the camera closes in on its place and turns after the target, per second.
    float followRate = 8.0f;
    float turnRate = 4.0f;
    // Where the camera's pose is written each frame, if set (an object with the render camera).
    Ref<Object> rig;

    Vec3 position() const { return position_; }
    Quat rotation() const { return rotation_; }
    bool hasPose() const { return placed_; }
    // Jumps to its place at the next follow instead of gliding there.
    void snap() { placed_ = false; }

    // One frame of following `followed` (may be null: the camera stays put).
    void follow(const Object* followed, float deltaTime);

  private:
    Vec3 position_;
    Quat rotation_;
    float heading_ = 0; // degrees about y
    const Object* last_ = nullptr;
    bool placed_ = false;
};

} // namespace furrow
