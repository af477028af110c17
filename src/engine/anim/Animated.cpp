/*
 * Ties a component's enabling and disabling to its place in the World's MotionSystem.
 */
#include "engine/anim/Animated.h"

#include "engine/anim/MotionSystem.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace furrow {

namespace {
// Kept by the World, so one missing MotionSystem gives one line in the log, not one per component.
struct MotionWarnings {
    bool notInstalledSaid = false;
};
} // namespace

void Animated::onEnable() {
    // The hook runs before registration, so a subclass is set up by the time it is added.
    becameLive();
    World& w = world();
    if (auto* motion = w.find<MotionSystem>()) {
        motion->add(*this);
        return;
    }
    auto& warned = w.classState<MotionWarnings>();
    if (!warned.notInstalledSaid) {
        warned.notInstalledSaid = true;
        w.log().line(type().name + " on '" + object().path() +
                     "' will not move: the motion systems are not installed (installMotion)");
    }
}

void Animated::onDisable() {
    if (auto* motion = world().find<MotionSystem>()) {
        motion->remove(*this);
    }
    stoppedLive();
}

} // namespace furrow
