/*
 * Turns the walk and steer inputs into a heading and a pace, then swings the limbs to match.
 * fixedUpdate() moves the character and leaves its pace in speed_; update() reads that to advance
 * the stride and pose the limbs. Enabling and disabling the component tells the driving kit
 * whether the player is on foot.
 */
#include "engine/kit/WalkingCharacter.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/kit/DrivingKit.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace furrow {

FURROW_TYPE(WalkingCharacter) {
    t.field("walkSpeed", &WalkingCharacter::walkSpeed);
    t.field("turnSpeed", &WalkingCharacter::turnSpeed);
    t.field("stepsPerMetre", &WalkingCharacter::stepsPerMetre);
    t.field("limbSwing", &WalkingCharacter::limbSwing);
    t.field("leftLeg", &WalkingCharacter::leftLeg);
    t.field("rightLeg", &WalkingCharacter::rightLeg);
    t.field("leftArm", &WalkingCharacter::leftArm);
    t.field("rightArm", &WalkingCharacter::rightArm);
}

void WalkingCharacter::awake() {
    InputState::install(world()).defineAxis("walk", "brake", "throttle", -1, 1);
    // Starts from the placed rotation, since fixedUpdate() overwrites the rotation from heading_.
    heading_ = transform().eulerAngles().y;
}

void WalkingCharacter::fixedUpdate() {
    InputState& input = InputState::install(world());
    const float dt = world().time().deltaTime();
    const float walk = std::clamp(input.axis("walk"), -1.0f, 1.0f);
    const float turn = std::clamp(input.axis("steer"), -1.0f, 1.0f);
    // Adding 360 keeps the result from going negative on a left turn: 1 degree less 2.8 becomes
    // 358.2.
    heading_ = std::fmod(heading_ + turn * turnSpeed * dt + 360.0f, 360.0f);
    transform().setRotation(Quat::euler({0, heading_, 0}));

    // Backing up is slower than walking on.
    const float pace = walk * walkSpeed * (walk < 0 ? 0.5f : 1.0f);
    // Read after the rotation is set, so the move follows this step's heading.
    const Vec3 along = transform().forward() * pace;
    if (auto* body = object().getComponent<Rigidbody>()) {
        const Vec3 v = body->velocity();
        // The vertical speed is kept, so walking doesn't cancel a fall.
        body->setVelocity({along.x, v.y, along.z});
    } else {
        transform().setPosition(transform().position() + along * dt);
    }
    speed_ = std::abs(pace);
}

void WalkingCharacter::update() {
    const float dt = world().time().deltaTime();
    const float share = walkSpeed > 0 ? std::min(speed_ / walkSpeed, 1.0f) : 0.0f;
    if (share > 0.01f) {
        // One step is half a cycle (pi), so 3.5 m/s at 1.4 steps per metre makes 4.9 steps a
        // second.
        phase_ = std::fmod(phase_ + speed_ * stepsPerMetre * dt * std::numbers::pi_v<float>,
                           2 * std::numbers::pi_v<float>);
    } else {
        // The floor at 0 stops a frame longer than 1/8 s from flipping the phase's sign.
        phase_ *= std::max(0.0f, 1.0f - 8 * dt); // settle to standing
    }
    const float swing = std::sin(phase_) * limbSwing * share;
    auto pose = [](const Ref<Object>& limb, float degrees) {
        if (limb) {
            limb->transform().setLocalEulerAngles({degrees, 0, 0});
        }
    };
    // Each arm swings against the leg on its own side.
    pose(leftLeg, swing);
    pose(rightLeg, -swing);
    pose(leftArm, -swing);
    pose(rightArm, swing);
}

void WalkingCharacter::onEnable() {
    DrivingKit::install(world()).setPlayerOnFoot(true);
}

void WalkingCharacter::onDisable() {
    // Otherwise speed() would go on reporting the last pace.
    speed_ = 0;
    if (auto* kit = DrivingKit::find(world())) {
        kit->setPlayerOnFoot(false);
    }
}

} // namespace furrow
