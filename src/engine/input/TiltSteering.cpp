#include "engine/input/TiltSteering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace furrow {

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Into (-180, 180].
float wrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180) {
        a -= 360;
    } else if (a <= -180) {
        a += 360;
    }
    return a;
}
} // namespace

void TiltSteering::calibrate() {
    calibrated_ = false;
    gathered_ = 0;
    sumX_ = sumY_ = 0;
    angle_ = steer_ = 0;
}

float TiltSteering::sample(AccelSample s) {
    const float inPlane = std::hypot(s.x, s.y);
    if (!std::isfinite(inPlane) || inPlane < settings_.minInPlane) {
        angle_ = steer_ = 0;
        return steer_;
    }
    if (!calibrated_) {
        sumX_ += s.x / inPlane;
        sumY_ += s.y / inPlane;
        if (++gathered_ >= std::max(settings_.calibrationSamples, 1)) {
            levelRadians_ = std::atan2(sumY_, sumX_);
            calibrated_ = true;
        }
        angle_ = steer_ = 0;
        return steer_;
    }
    // Turning the device clockwise (as its user sees it) turns the reading the other way round
    // in the device's own axes, which raises its angle: a turn to the right.
    angle_ = wrapDegrees((std::atan2(s.y, s.x) - levelRadians_) * kDegrees);
    const float dead = settings_.deadZoneDegrees;
    const float span = std::max(settings_.fullLockDegrees - dead, 0.001f);
    const float beyond = std::abs(angle_) - dead;
    steer_ = beyond <= 0 ? 0.0f : std::copysign(std::min(beyond / span, 1.0f), angle_);
    return steer_;
}

} // namespace furrow
