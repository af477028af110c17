/*
 * Supplies tuned settings with matching chassis boxes and assembles vehicle objects from them.
 * Presets are built anew on request and returned by value, so changing one affects no other
 * vehicle. They reach a vehicle by name, when it applies a preset to itself, or through
 * buildVehicle, which also creates the body and collider.
 */
#include "engine/kit/VehiclePresets.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/kit/Vehicle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace furrow {

// A farm tractor: big rear wheels, small steered front ones, all four driven; pulls away hard and
// tops out at field speed.
VehiclePreset tractorPreset() {
    VehiclePreset p;
    p.name = "tractor";
    p.chassisSize = {1.6f, 1.3f, 3.4f};
    p.chassisCenter = {0, 1.45f, 0.2f};
    return p; // the settings' defaults are the tractor
}

// A combine harvester: heavy and wide, driven front wheels, steered by the small rear ones.
VehiclePreset harvesterPreset() {
    VehiclePreset p;
    p.name = "harvester";
    VehicleSettings& s = p.settings;
    s.mass = 9000;
    s.centerOfMass = {0, 0.8f, 0.0f};
    s.engineForce = 30000;
    s.engineCurve = {{0, 1}, {0.7f, 0.8f}, {1, 0.5f}};
    s.topSpeed = 20;
    s.reverseSpeed = 8;
    s.brakeForce = 50000;
    s.handbrakeForce = 60000;
    s.steerAngle = 32;
    s.steerAngleAtTopSpeed = 16;
    s.steerRate = 100;
    // Together with the wheel positions below, this steers the pair at z = -1.9 and drives the
    // pair at z = 1.5, since the sign of z decides front or rear.
    s.rearSteer = true;
    s.frontDrive = true;
    s.rearDrive = false;
    s.wheelPositions = {{-1.35f, 0.8f, 1.5f}, {1.35f, 0.8f, 1.5f}, {-1.2f, 0.5f, -1.9f}, {1.2f, 0.5f, -1.9f}};
    s.wheelRadii = {0.8f, 0.8f, 0.5f, 0.5f};
    s.suspensionStiffness = 28;
    s.suspensionCompression = 3.5f;
    s.suspensionRelaxation = 4.5f;
    s.grip = 1.5f;
    s.rollInfluence = 0.02f;
    p.chassisSize = {2.6f, 2.0f, 5.0f};
    p.chassisCenter = {0, 2.0f, 0};
    return p;
}

// A farm truck: rear-wheel drive, fast on the road, little lock at speed.
VehiclePreset truckPreset() {
    VehiclePreset p;
    p.name = "truck";
    VehicleSettings& s = p.settings;
    s.mass = 6000;
    s.centerOfMass = {0, 0.65f, 0.3f};
    s.engineForce = 30000;
    s.engineCurve = {{0, 1}, {0.5f, 0.8f}, {1, 0.4f}};
    s.topSpeed = 60;
    s.reverseSpeed = 15;
    s.brakeForce = 45000;
    s.handbrakeForce = 50000;
    s.steerAngle = 34;
    // Lock shrinks evenly with speed: from 34° at rest to 20.5° at 30 km/h and 7° at 60.
    s.steerAngleAtTopSpeed = 7;
    s.steerRate = 150;
    s.rearSteer = false;
    s.frontDrive = false;
    s.rearDrive = true;
    s.wheelPositions = {
        {-0.95f, 0.5f, 2.0f}, {0.95f, 0.5f, 2.0f}, {-0.95f, 0.5f, -1.8f}, {0.95f, 0.5f, -1.8f}};
    // One entry serves four wheel positions, so read radii through wheelRadius(i) rather than
    // indexing this list.
    s.wheelRadii = {0.5f};
    s.suspensionStiffness = 30;
    s.suspensionCompression = 3.5f;
    s.suspensionRelaxation = 4.5f;
    s.grip = 1.5f;
    s.rollInfluence = 0.02f;
    p.chassisSize = {2.2f, 1.5f, 6.2f};
    p.chassisCenter = {0, 1.45f, 0};
    return p;
}

// Names must match exactly, including case; anything else gives an empty result, which the caller
// has to check.
std::optional<VehiclePreset> presetNamed(const std::string& name) {
    if (name == "tractor") {
        return tractorPreset();
    }
    if (name == "harvester") {
        return harvesterPreset();
    }
    if (name == "truck") {
        return truckPreset();
    }
    return std::nullopt;
}

Object& buildVehicle(Scene& scene, const std::string& name, const VehiclePreset& preset, Vec3 position,
                     Object* parent) {
    Object& o = scene.createObject(name, parent);
    // The position is relative to the parent when one is given.
    o.transform().setLocalPosition(position);
    // The vehicle looks for this on its own object and cannot build its wheels without it.
    o.addComponent<Rigidbody>();
    auto* chassis = o.addComponent<BoxCollider>();
    chassis->setSize(preset.chassisSize);
    chassis->setCenter(preset.chassisCenter);
    auto* vehicle = o.addComponent<Vehicle>();
    // Copies the settings alone; the vehicle's preset field is not filled in with the name.
    static_cast<VehicleSettings&>(*vehicle) = preset.settings;
    return o;
}

} // namespace furrow
