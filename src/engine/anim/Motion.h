#pragma once
// The motion services of a run, all in the animate phase of World::frame(): tweens first, then
// the components of the MotionSystem (path movers, then animators, then particles and trails).
// Camera follow, in the kit, comes after them.

namespace furrow {

class AnimationLibrary;
class MotionSystem;
class Tweens;
class World;

inline constexpr int kTweenOrder = 100;
inline constexpr int kMotionOrder = 200;
inline constexpr int kCameraFollowOrder = 300;

struct MotionServices {
    Tweens& tweens;
    MotionSystem& motion;
    AnimationLibrary& library;
};

// Installs the tweens, the motion system and the animation library once; later calls return
// the installed ones. Call it when the World is made, before any frame runs.
MotionServices installMotion(World& world);

} // namespace furrow
