#pragma once

namespace furrow {

// How a phone player steers. Keyboard and gamepad drive in every mode.
enum class ControlMode : int {
    Buttons = 0,       // on-screen gas, brake, left and right
    Tilt = 1,          // tilting the device steers; gas and brake stay buttons
    SteeringWheel = 2, // an on-screen wheel turned by drag
};

inline constexpr int kControlModeCount = 3;

} // namespace furrow
