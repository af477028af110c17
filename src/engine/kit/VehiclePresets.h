#pragma once

#include "engine/core/Math.h"
#include "engine/kit/VehicleSettings.h"

#include <optional>
#include <string>

namespace furrow {

class Object;
class Scene;

// Tuned vehicles: settings plus the chassis box they were tuned with.
struct VehiclePreset {
    std::string name;
    VehicleSettings settings;
    Vec3 chassisSize;
    Vec3 chassisCenter;
};

VehiclePreset tractorPreset();
VehiclePreset harvesterPreset();
VehiclePreset truckPreset();
std::optional<VehiclePreset> presetNamed(const std::string& name);

// An object with a Rigidbody, the chassis BoxCollider and a Vehicle set up from the preset.
Object& buildVehicle(Scene& scene, const std::string& name, const VehiclePreset& preset, Vec3 position = {},
                     Object* parent = nullptr);

} // namespace furrow
