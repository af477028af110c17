#pragma once
// What the aircraft behaviours share: the names of the inputs they read from the input state
// (bound to keys and gamepad controls in the engine's default table), the number of drone
// models, and the clamped interpolation the flight step is written in.

#include "engine/core/Math.h"

#include <algorithm>
#include <string_view>

namespace furrowdale::aircraft {

inline constexpr int kDroneModels = 6;

// Tilt inputs of the flight model: L / keypad 6, J / keypad 4, I / keypad 8, K / keypad 2.
inline constexpr std::string_view kTiltRight = "tilt_right";
inline constexpr std::string_view kTiltLeft = "tilt_left";
inline constexpr std::string_view kTiltForward = "tilt_forward";
inline constexpr std::string_view kTiltBack = "tilt_back";
// The drone's controls from keys and gamepad, the same as its on-screen ones: the throttle slider
// up and down, yaw, forward and back, the engine regulation's up and down, spray on and off.
inline constexpr std::string_view kClimb = "climb";
inline constexpr std::string_view kDescend = "descend";
inline constexpr std::string_view kYawLeft = "yaw_left";
inline constexpr std::string_view kYawRight = "yaw_right";
inline constexpr std::string_view kForward = "forward";
inline constexpr std::string_view kBack = "back";
inline constexpr std::string_view kRise = "rise";
inline constexpr std::string_view kSink = "sink";
inline constexpr std::string_view kSpray = "spray";
// Pointer movement since the last frame, for the pointer-controlled mode.
inline constexpr std::string_view kPointerX = "mouse x";
inline constexpr std::string_view kPointerY = "mouse y";

// Linear interpolation with t kept in 0..1, single precision.
inline furrow::Vec3 lerpClamped(furrow::Vec3 a, furrow::Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

} // namespace furrowdale::aircraft
