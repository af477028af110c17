#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace furrow {

// Everything that makes one kind of vehicle feel like itself; plain data, so scene files can set
// it field by field and presets can set it whole. Positions are in the vehicle object's local
// space (origin on the ground between the axles, z forward), speeds in km/h, forces in newtons.
struct VehicleSettings {
    float mass = 3500;
    Vec3 centerOfMass{0, 0.6f, 0.2f};

    // Engine force at the driven wheels, all of them together, at standstill.
    float engineForce = 14000;
    // Share of engineForce by share of top speed: [speed / topSpeed, force / engineForce], rising x.
    std::vector<Vec2> engineCurve{{0, 1}, {0.6f, 0.85f}, {1, 0.55f}};
    float topSpeed = 30;
    float reverseSpeed = 10;
    float brakeForce = 20000;
    float handbrakeForce = 30000;

    // Steering lock at standstill and at top speed, degrees; the wheels turn at steerRate deg/s.
    float steerAngle = 36;
    float steerAngleAtTopSpeed = 14;
    float steerRate = 140;
    bool rearSteer = false; // harvesters steer with their back wheels
    bool frontDrive = true;
    bool rearDrive = true;

    // Wheel centres with the springs at rest length; front wheels have z > 0.
    std::vector<Vec3> wheelPositions{
        {-0.85f, 0.75f, -0.9f}, {0.85f, 0.75f, -0.9f}, {-0.8f, 0.45f, 1.3f}, {0.8f, 0.45f, 1.3f}};
    // One per wheel; the last one repeats when the list is short.
    std::vector<float> wheelRadii{0.75f, 0.75f, 0.45f, 0.45f};

    float suspensionRestLength = 0.3f;
    float suspensionTravel = 0.25f;
    // Per unit of mass (1/s^2): four wheels at 25 settle the body about 10 cm.
    float suspensionStiffness = 25;
    float suspensionCompression = 3.0f;
    float suspensionRelaxation = 4.0f;
    // Grip: the longest push a tyre gives, as a multiple of the load on it.
    float grip = 1.4f;
    // How much sideways grip rolls the body; small keeps it upright in turns.
    float rollInfluence = 0.03f;

    float wheelRadius(std::size_t wheel) const;
    // Engine force share at a share of top speed (0 at or past top speed).
    float engineShare(float speedShare) const;
    // Empty when usable; otherwise every problem, one per line.
    std::string problems() const;
};

} // namespace furrow
