#pragma once

namespace furrow {

// What drives a vehicle for one step: from the player's inputs, or set by code for others.
struct VehicleControls {
    float throttle = 0;  // 0..1
    float brake = 0;     // 0..1; reverses once stopped
    float steer = 0;     // -1 (left) .. 1 (right)
    float handbrake = 0; // 0..1, rear wheels
};

} // namespace furrow
