/*
 * Eases a camera pose towards a spot behind and above a followed object. The smoothed heading sets
 * that spot, the position then glides to it, and yaw is taken from the resulting position. The
 * pose is kept here and copied to the rig when there is one.
 */
#include "engine/kit/ChaseCamera.h"

#include "engine/core/Object.h"

#include <cmath>

namespace furrow {

namespace {

float headingOf(Vec3 forward) {
    return std::atan2(forward.x, forward.z) * kRadToDeg;
}

// The shorter way round from a to b, degrees.
float angleDelta(float a, float b) {
    float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
    return d;
}

} // namespace

void ChaseCamera::follow(const Object* followed, float deltaTime) {
    // Forgetting the last object makes the next follow jump, even back to the same one.
    if (!followed) {
        last_ = nullptr;
        return;
    }
    const Transform& t = followed->transform();
    Vec3 targetPos = t.position();
    float targetHeading = headingOf(t.forward());
    bool jump = !placed_ || followed != last_;
    last_ = followed;
    if (jump) {
        heading_ = targetHeading;
    } else if (deltaTime > 0) {
        // The exponential share keeps easing independent of frame rate: rate 4 over 0.1 s closes
        // about 33% of the gap.
        heading_ += angleDelta(heading_, targetHeading) * (1.0f - std::exp(-turnRate * deltaTime));
    }
    Vec3 wanted = targetPos + Quat::angleAxis(heading_, Vec3::up()) * Vec3{0, height, -distance};
    if (jump) {
        position_ = wanted;
    } else if (deltaTime > 0) {
        position_ = lerp(position_, wanted, 1.0f - std::exp(-followRate * deltaTime));
    }
    Vec3 toTarget = targetPos - position_;
    float yaw = (std::abs(toTarget.x) + std::abs(toTarget.z) > 1e-4f) ? headingOf(toTarget) : heading_;
    rotation_ = Quat::euler({pitch, yaw, 0});
    placed_ = true;
    if (Object* r = rig.get()) {
        r->transform().setPosition(position_);
        r->transform().setRotation(rotation_);
    }
}

} // namespace furrow
