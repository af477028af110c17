#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace furrow {

class Object;

enum class Ease {
    Linear,
    InOut, // slow at both ends
};

// What a tween drives; one running tween per object and channel.
enum class TweenChannel { Position, Rotation, Scale };

// Timed moves of transforms, on scaled time, run in the animate phase:
//
//   Tweens& tw = *world.find<Tweens>();
//   tw.rotateLocal(lid, {0, 0, 90}, 0.5f);
//
// A tween reaches its target exactly once its duration of scaled time has passed since it was
// made, and stands still while the time scale is 0. A new tween on the same object and channel
// replaces the running one from where the object is now. Tweens of destroyed objects end
// quietly; a duration of 0 or less sets the target at once.
class Tweens final : public WorldSystem {
  public:
    explicit Tweens(World& world) : world_(world) {}

    void moveTo(Object& object, Vec3 worldPosition, float seconds, Ease ease = Ease::Linear);
    void moveLocal(Object& object, Vec3 localPosition, float seconds, Ease ease = Ease::Linear);
    // Turns to local Euler angles in degrees, the short way round.
    void rotateLocal(Object& object, Vec3 eulerDegrees, float seconds, Ease ease = Ease::Linear);
    // Turns to face a world point; follows the object's own position while it turns.
    void lookAt(Object& object, Vec3 worldPoint, float seconds, Ease ease = Ease::Linear);
    void scaleTo(Object& object, Vec3 localScale, float seconds, Ease ease = Ease::Linear);

    // The object stays where the tween left it.
    void cancel(const Object& object);
    void cancel(const Object& object, TweenChannel channel);
    bool isRunning(const Object& object) const;
    bool isRunning(const Object& object, TweenChannel channel) const;
    std::size_t runningCount() const;

    void animate(World& world, float deltaTime) override;

  private:
    enum class Kind { MoveWorld, MoveLocal, RotateLocal, LookAt, Scale };
    struct Tween {
        Ref<Object> target;
        Kind kind;
        Ease ease;
        double start;
        float duration;
        Vec3 fromV, toV; // positions, scales or the point to look at
        Quat fromQ, toQ;
    };
    static TweenChannel channelOf(Kind kind);
    void begin(Object& object, Kind kind, float seconds, Ease ease, Vec3 to, Quat toQ);
    static void apply(Tween& tween, float t);
    static void finish(Tween& tween);

    World& world_;
    std::vector<Tween> tweens_;
};

} // namespace furrow
