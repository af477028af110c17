/*
 * Decides which vehicle the player drives and turns input axes into its controls. Vehicles report
 * themselves when enabled and disabled, and the active one is worked out afresh on request, so
 * nothing has to be told when it changes. A vehicle asks for the player's controls during its
 * physics step, while the camera is moved in the animation pass. The control mode and the on-foot
 * flag shape what those controls contain.
 */
#include "engine/kit/DrivingKit.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/input/TiltInput.h"
#include "engine/kit/Vehicle.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace furrow {

DrivingKit::DrivingKit(World& world) : world_(world) {}

DrivingKit& DrivingKit::install(World& world) {
    PhysicsWorld::install(world);
    TiltInput::install(world);
    if (DrivingKit* existing = world.find<DrivingKit>()) {
        return *existing;
    }
    DrivingKit& kit = world.install<DrivingKit>(world);
    world.addSystem(kit, kSystemOrder);
    return kit;
}

DrivingKit* DrivingKit::find(World& world) {
    return world.find<DrivingKit>();
}

void DrivingKit::vehicleEnabled(Vehicle& vehicle) {
    // Dropping any older entry first prevents duplicates, and the fresh number makes a re-enabled
    // vehicle the newest.
    vehicleDisabled(vehicle);
    vehicles_.push_back({&vehicle, ++activations_});
}

void DrivingKit::vehicleDisabled(Vehicle& vehicle) {
    std::erase_if(vehicles_, [&](const Entry& e) { return e.vehicle == &vehicle; });
}

// The highest activation number wins among usable vehicles: with 1, 2 and 3 listed and 3 not
// controllable, 2 is chosen.
Vehicle* DrivingKit::activeVehicle() const {
    const Entry* best = nullptr;
    for (const Entry& e : vehicles_) {
        if (e.vehicle->playerControllable && e.vehicle->isActiveAndEnabled() &&
            (!best || e.activation > best->activation)) {
            best = &e;
        }
    }
    return best ? best->vehicle : nullptr;
}

Object* DrivingKit::activeObject() const {
    Vehicle* v = activeVehicle();
    return v ? &v->object() : nullptr;
}

Rigidbody* DrivingKit::activeRigidbody() const {
    Vehicle* v = activeVehicle();
    return v ? v->rigidbody() : nullptr;
}

Vec3 DrivingKit::activePosition() const {
    Object* o = activeObject();
    return o ? o->transform().position() : Vec3{};
}

float DrivingKit::activeSpeed() const {
    Vehicle* v = activeVehicle();
    return v ? v->speed() : 0.0f;
}

bool DrivingKit::setControlMode(int mode) {
    if (mode < 0 || mode >= kControlModeCount) {
        world_.log().line("control mode " + std::to_string(mode) +
                          " does not exist (0 buttons, 1 tilt, 2 steering wheel); staying in mode " +
                          std::to_string(controlMode()));
        return false;
    }
    auto chosen = static_cast<ControlMode>(mode);
    // Choosing tilt again while already in it keeps the current level pose.
    if (chosen == ControlMode::Tilt && mode_ != ControlMode::Tilt) {
        // The hold the player has when picking tilt steering is level.
        TiltInput::install(world_).calibrate();
    }
    mode_ = chosen;
    return true;
}

VehicleControls DrivingKit::playerControls() const {
    VehicleControls c;
    InputState* input = InputState::find(world_);
    // Checked before the input lookup, so the parked vehicle is held even without an input
    // service.
    if (onFoot_) {
        c.handbrake = 1;
        return c;
    }
    if (!input) {
        return c;
    }
    constexpr SourceMask always =
        sourceBit(InputSource::Keyboard) | sourceBit(InputSource::Gamepad) | sourceBit(InputSource::Script);
    // Gas, brake and handbrake come from anywhere; steering from the controls of the mode.
    c.throttle = input->axis("throttle");
    c.brake = input->axis("brake");
    c.handbrake = input->held("handbrake") ? 1.0f : 0.0f;
    // Touch steering counts in button mode alone, and the on-screen wheel in wheel mode alone.
    SourceMask steering = always;
    float tilt = 0;
    switch (mode_) {
    case ControlMode::Buttons:
        steering |= sourceBit(InputSource::Touch);
        break;
    case ControlMode::Tilt:
        tilt = input->axis("tilt", sourceBit(InputSource::Sensor) | sourceBit(InputSource::Script));
        break;
    case ControlMode::SteeringWheel:
        steering |= sourceBit(InputSource::Wheel);
        break;
    }
    // Tilt adds to key or stick steering, hence the clamp: 0.7 + 0.6 gives 1.
    c.steer = std::clamp(input->axis("steer", steering) + tilt, -1.0f, 1.0f);
    return c;
}

void DrivingKit::animate(World&, float deltaTime) {
    Object* followed = camera_.target.get();
    // A target set on the camera itself outranks the vehicle's own camera point; with neither and
    // no vehicle, null is passed and the camera stays put.
    if (!followed) {
        Vehicle* vehicle = activeVehicle();
        followed = vehicle && vehicle->cameraTarget ? vehicle->cameraTarget.get() : activeObject();
    }
    camera_.follow(followed, deltaTime);
}

} // namespace furrow
