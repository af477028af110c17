/*
 * Turns six held buttons into a push on the drone's rigid body. The button operations just set or
 * clear flags; update reduces the flags to one direction per axis, turns that into a target
 * velocity in the drone's own frame and applies the difference from the current velocity. Nothing
 * is queued, so a press and release between two updates leaves no trace.
 */
#include "game/aircraft/dronecontrollerbyme.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace furrowdale {

FURROW_TYPE(dronecontrollerbyme) {
    t.field("rightPressed", &dronecontrollerbyme::rightPressed);
    t.field("leftPressed", &dronecontrollerbyme::leftPressed);
    t.field("uppressed", &dronecontrollerbyme::uppressed);
    t.field("downpressed", &dronecontrollerbyme::downpressed);
    t.field("forwardpressed", &dronecontrollerbyme::forwardpressed);
    t.field("backwardpressed", &dronecontrollerbyme::backwardpressed);
    t.field("dirUpDown", &dronecontrollerbyme::dirUpDown);
    t.field("speed", &dronecontrollerbyme::speed);
    t.field("gravity", &dronecontrollerbyme::gravity);
    t.field("maxVelocityChange", &dronecontrollerbyme::maxVelocityChange);
    t.op("RightButton_Down", &dronecontrollerbyme::RightButton_Down);
    t.op("RightButton_Up", &dronecontrollerbyme::RightButton_Up);
    t.op("LeftButton_Down", &dronecontrollerbyme::LeftButton_Down);
    t.op("LeftButton_Up", &dronecontrollerbyme::LeftButton_Up);
    t.op("UP_Down", &dronecontrollerbyme::UP_Down);
    t.op("UP_Up", &dronecontrollerbyme::UP_Up);
    t.op("Down_Down", &dronecontrollerbyme::Down_Down);
    t.op("Down_Up", &dronecontrollerbyme::Down_Up);
    t.op("forward_Down", &dronecontrollerbyme::forward_Down);
    t.op("forward_Up", &dronecontrollerbyme::forward_Up);
    t.op("back_Down", &dronecontrollerbyme::back_Down);
    t.op("back_Up", &dronecontrollerbyme::back_Up);
}

void dronecontrollerbyme::update() {
    auto* body = object().getComponent<furrow::Rigidbody>();
    if (!body) {
        return;
    }
    // Opposite buttons cancel: right alone gives 1, left alone -1, both or neither 0.
    auto pair = [](bool plus, bool minus) {
        return (plus ? 1 : 0) - (minus ? 1 : 0);
    };
    dir = pair(rightPressed, leftPressed);
    dirUpDown = pair(uppressed, downpressed);
    dirforwardbackward = pair(forwardpressed, backwardpressed);
    const furrow::Vec3 local{static_cast<float>(dir), static_cast<float>(dirUpDown),
                             static_cast<float>(dirforwardbackward)};
    // Scaled by the frame time as it always was, so the target speed depends on the frame rate.
    const furrow::Vec3 target = transform().rotation() * local * world().time().deltaTime() * speed;
    // A VelocityChange force ignores mass, so this difference is exactly what takes the body to
    // the target, in one step if no axis is clamped.
    furrow::Vec3 change = target - body->velocity();
    // With a limit of 10, a needed change of -25 becomes -10 and the rest is left for later
    // frames. The limit must not be negative: std::clamp needs its lower bound at or below the
    // upper.
    change.x = std::clamp(change.x, -maxVelocityChange, maxVelocityChange);
    change.y = std::clamp(change.y, -maxVelocityChange, maxVelocityChange);
    change.z = std::clamp(change.z, -maxVelocityChange, maxVelocityChange);
    body->addForce(change, furrow::ForceMode::VelocityChange);
}

} // namespace furrowdale
