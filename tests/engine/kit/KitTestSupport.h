#pragma once
// A run with the driving kit on flat ground, and helpers to drive through the player's inputs.

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/kit/DrivingKit.h"
#include "engine/kit/Vehicle.h"
#include "engine/kit/VehiclePresets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

namespace furrow::kittest {

// Everything the kit needs in a fresh World, with a 400 m square of flat ground at y = 0.
struct DrivingRun {
    DrivingRun()
        : kit(DrivingKit::install(world)), input(*InputState::find(world)),
          scene(world.startEmptyScene("drive")) {
        world.log().setEcho(false);
        Object& ground = scene.createObject("ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>()->setSize({400, 1, 400});
    }
    Object& vehicle(const std::string& name, const VehiclePreset& preset, Vec3 at = {}) {
        return buildVehicle(scene, name, preset, at);
    }
    // Frames of one physics step each.
    void steps(int n) { world.step(n, Time::kFixedStep); }
    void seconds(float s) { steps(static_cast<int>(std::lround(s / Time::kFixedStep))); }

    World world;
    DrivingKit& kit;
    InputState& input;
    Scene& scene;
};

// How far the vehicle leans from upright, degrees.
inline float tiltOf(const Object& o) {
    float up = std::clamp(o.transform().up().y, -1.0f, 1.0f);
    return std::acos(up) * kRadToDeg;
}

inline float headingOf(const Object& o) {
    Vec3 f = o.transform().forward();
    return std::atan2(f.x, f.z) * kRadToDeg;
}

} // namespace furrow::kittest
