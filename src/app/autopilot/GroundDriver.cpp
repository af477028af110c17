/*
 * Turns an aim point and a wanted speed into two pedals and a steering value, sent through Hands.
 * drive is meant to be called every frame: it counts frame time to notice that the vehicle is
 * wedged, and then backs up for a set time before it heads for the aim again.
 */
#include "app/autopilot/GroundDriver.h"

#include "app/autopilot/Hands.h"
#include "app/autopilot/PathFollower.h"
#include "engine/core/World.h"
#include "engine/kit/Vehicle.h"

#include <algorithm>
#include <cmath>

namespace furrow::app {

namespace {

constexpr float kSlack = 1.5f;      // km/h either side of the wanted speed before a pedal goes down
constexpr float kStuckAfter = 2.0f; // s of crawling while it wants to go
constexpr float kBackUpFor = 1.5f;  // s
// Steering in steps of 1/32: exact in a float and in a script line.
constexpr float kSteerSteps = 32;

Vec2 unit(Vec2 v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y);
    return l > 1e-6f ? v * (1.0f / l) : Vec2{0, 1};
}

// Mean z of the front wheels minus mean z of the rear ones: 1.4 and -1.6 give 3.0. With wheels on
// one side only there is no distance to take, so a fixed length serves.
float wheelbaseOf(const Vehicle& v) {
    float front = 0, rear = 0;
    int nf = 0, nr = 0;
    for (Vec3 w : v.wheelPositions) {
        if (w.z > 0) {
            front += w.z;
            ++nf;
        } else {
            rear += w.z;
            ++nr;
        }
    }
    if (nf == 0 || nr == 0) {
        return 2.5f;
    }
    return front / static_cast<float>(nf) - rear / static_cast<float>(nr);
}

} // namespace

Vec2 ground(Vec3 v) {
    return {v.x, v.z};
}

float groundDistance(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

void GroundDriver::drive(World& w, Hands& hands, Vehicle& vehicle, Vec2 aim, float speed) {
    const float dt = w.time().deltaTime();
    const float now = vehicle.forwardSpeed();
    // While backing up, the aim and wanted speed are ignored.
    if (reverseFor_ > 0) {
        reverseFor_ -= dt;
        pedals(hands, false, true, reverseSteer_);
        return;
    }
    const Vec3 f = vehicle.transform().forward();
    const float share = std::clamp(std::abs(now) / std::max(vehicle.topSpeed, 1.0f), 0.0f, 1.0f);
    const float lock = lerp(vehicle.steerAngle, vehicle.steerAngleAtTopSpeed, share);
    float steer = pursuitSteer(ground(vehicle.transform().position()), unit({f.x, f.z}), aim,
                               wheelbaseOf(vehicle), lock);
    // A steer of 0.30 becomes 10/32 = 0.3125. Small wobbles then round to the same value, which
    // Hands doesn't send again.
    steer = std::round(steer * kSteerSteps) / kSteerSteps;

    bool throttle = false, brake = false;
    if (now < speed - kSlack) {
        throttle = true;
    } else if (now > speed + kSlack && now > kStandstill) {
        brake = true;
    }
    // Wedged against something: back up a little, wheels the other way.
    if (speed > 3 && std::abs(now) < 1.0f) {
        // The two seconds must be unbroken, as one frame at 1 km/h or more clears the count.
        // Straight wheels back up at full steer, so the vehicle doesn't return along the same
        // line.
        stuckFor_ += dt;
        if (stuckFor_ > kStuckAfter) {
            stuckFor_ = 0;
            reverseFor_ = kBackUpFor;
            reverseSteer_ = steer == 0 ? 1.0f : -steer;
        }
    } else {
        stuckFor_ = 0;
    }
    pedals(hands, throttle, brake, steer);
}

void GroundDriver::stop(Hands& hands, Vehicle& vehicle) {
    // Both pedals are up within 0.75 km/h of zero, half the speed at which a button may be tapped.
    // The steering is read back from Hands, so it stays as it was.
    const float now = vehicle.forwardSpeed();
    // Rolling backwards: the gas brakes first.
    pedals(hands, now<-kStandstill / 2, now> kStandstill / 2, hands.axisValue("steer"));
}

void GroundDriver::reset() {
    stuckFor_ = reverseFor_ = reverseSteer_ = 0;
}

void GroundDriver::pedals(Hands& hands, bool throttle, bool brake, float steer) {
    hands.hold("throttle", throttle);
    hands.hold("brake", brake);
    hands.axis("steer", steer);
}

} // namespace furrow::app
