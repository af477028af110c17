/*
 * Finds or installs the three motion services of a World. Each is checked on its own, so a World
 * that already has one keeps it and gains the others. The library is looked up but not stepped, so
 * it is not added as a system.
 */
#include "engine/anim/Motion.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/MotionSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/core/World.h"

namespace furrow {

MotionServices installMotion(World& world) {
    auto* tweens = world.find<Tweens>();
    if (!tweens) {
        tweens = &world.install<Tweens>(world);
        world.addSystem(*tweens, kTweenOrder);
    }
    auto* motion = world.find<MotionSystem>();
    if (!motion) {
        motion = &world.install<MotionSystem>(world);
        world.addSystem(*motion, kMotionOrder);
    }
    auto* library = world.find<AnimationLibrary>();
    if (!library) {
        library = &world.install<AnimationLibrary>(world);
    }
    return {*tweens, *motion, *library};
}

} // namespace furrow
