#pragma once

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/kit/ChaseCamera.h"
#include "engine/kit/ControlMode.h"
#include "engine/kit/VehicleControls.h"

#include <cstdint>
#include <vector>

namespace furrow {

class Object;
class Rigidbody;
class Vehicle;
class World;

// The driving service of a run: which vehicle the player drives, how the player's inputs reach
// it, and the chase camera.
//
// The active player vehicle is the most recently activated vehicle that is player-controllable
// and still active; there may be none. The control mode lives for the run and is never stored.
class DrivingKit final : public WorldSystem {
  public:
    // After other animation, so the camera sees where everything ended up this frame.
    static constexpr int kSystemOrder = 100;

    explicit DrivingKit(World& world);
    // Installs the kit, and the physics and input services it needs, once per World.
    static DrivingKit& install(World& world);
    static DrivingKit* find(World& world);

    // --- The player vehicle ----------------------------------------------------------------------
    Vehicle* activeVehicle() const;
    Object* activeObject() const;
    Rigidbody* activeRigidbody() const;
    // Zero when there is no active vehicle.
    Vec3 activePosition() const;
    float activeSpeed() const;

    // --- Controls --------------------------------------------------------------------------------
    int controlMode() const { return static_cast<int>(mode_); }
    // Refuses (with a message) numbers that are no mode; returns whether it was taken.
    bool setControlMode(int mode);
    // What the player's inputs ask of the vehicle now, under the current mode.
    VehicleControls playerControls() const;
    // The player is out of the vehicle, walking: the vehicle gets only its handbrake.
    void setPlayerOnFoot(bool onFoot) { onFoot_ = onFoot; }
    bool playerOnFoot() const { return onFoot_; }

    ChaseCamera& camera() { return camera_; }
    const ChaseCamera& camera() const { return camera_; }

    void animate(World& world, float deltaTime) override;

    // Called by vehicles as they become active or stop being so.
    void vehicleEnabled(Vehicle& vehicle);
    void vehicleDisabled(Vehicle& vehicle);

  private:
    struct Entry {
        Vehicle* vehicle;
        std::uint64_t activation;
    };
    World& world_;
    std::vector<Entry> vehicles_;
    std::uint64_t activations_ = 0;
    ControlMode mode_ = ControlMode::Buttons;
    bool onFoot_ = false;
    ChaseCamera camera_;
};

} // namespace furrow
