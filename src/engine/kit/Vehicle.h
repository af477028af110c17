#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/kit/VehicleControls.h"
#include "engine/kit/VehicleSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace furrow {

class Object;
class Rigidbody;
class VehicleRig;

// A ground vehicle on the Rigidbody of its object (its colliders make the chassis). Every physics
// step it turns its controls into engine force, brakes and steering on Bullet's raycast vehicle:
// the player's inputs while it is the active player vehicle, `controls` otherwise.
//
// Its mass and centre of mass are written to the Rigidbody. Settings may be changed at any time;
// the wheels are rebuilt when their layout changes. Wheel objects, if given, are placed and
// turned like the wheels (direct children of the vehicle object).
class Vehicle : public Behaviour, public VehicleSettings {
  public:
    Vehicle();
    Vehicle(const Vehicle& other);
    ~Vehicle() override;

    bool playerControllable = true;
    VehicleControls controls;
    std::vector<Ref<Object>> wheelObjects;
    // A tuned preset ("tractor", "harvester", "truck") that this vehicle's settings come from
    // when it first wakes; it replaces every setting given beside it. Empty: the settings as given.
    std::string preset;
    // Where the chase camera looks from while this is the active player vehicle (a point on a
    // big machine above and behind its middle); empty: the vehicle's own object.
    Ref<Object> cameraTarget;

    // km/h: speed() is how fast it goes, forwardSpeed() is negative when it backs up.
    float speed() const;
    float forwardSpeed() const;
    // Moves it at this speed along its heading at once; 0 stops it dead.
    void setSpeed(float kmh);
    void Stop() { setSpeed(0); }
    // "tractor", "harvester" or "truck"; anything else is reported and changes nothing.
    void ApplyPreset(const std::string& name);

    Rigidbody* rigidbody() const;
    int wheelCount() const;
    bool wheelOnGround(int wheel) const;
    int wheelsOnGround() const;
    // The steering angle the wheels have now, degrees, positive to the right.
    float currentSteer() const { return steer_; }
    // What drove it in the last step.
    const VehicleControls& lastControls() const { return last_; }

    void fixedUpdate() override;
    void update() override;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    bool ensureRig();
    void drive(const VehicleControls& c);
    void placeWheelObjects();
    bool layoutChanged() const;

    std::unique_ptr<VehicleRig> rig_;
    VehicleSettings built_; // what the rig was made from
    float steer_ = 0;
    VehicleControls last_;
    std::vector<Quat> wheelBase_; // each wheel object's own rotation, before steer and spin
    bool reported_ = false;
};

} // namespace furrow
