#pragma once

#include "engine/core/Math.h"
#include "engine/kit/VehicleSettings.h"
#include "engine/kit/WheelRaycaster.h"
#include "engine/physics/BulletAccess.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <memory>

namespace furrow {

class Rigidbody;

// The Bullet side of one vehicle: a raycast vehicle on the chassis body with the kit's ground
// raycaster. It lets go of the body when the physics world takes the body away.
class VehicleRig final : public BodyAttachment {
  public:
    // `comOffset`: the chassis body's origin (its centre of mass) in the object's local space.
    VehicleRig(btDiscreteDynamicsWorld& world, Rigidbody& rigidbody, btRigidBody& body,
               const VehicleSettings& s, Vec3 comOffset);
    ~VehicleRig() override;
    VehicleRig(const VehicleRig&) = delete;
    VehicleRig& operator=(const VehicleRig&) = delete;

    void bodyGone() override;
    bool alive() const { return vehicle_ != nullptr; }
    btRigidBody& body() { return body_; }

    int wheelCount() const;
    bool onGround(int wheel) const;
    // Engine force (N), brake (N, applied only while the engine force is 0), steering (radians,
    // positive to the right).
    void setWheel(int wheel, float engineForce, float brakeForce, float steerRadians);
    // Wheel spin in radians (forward positive) and how far the spring is out, metres.
    float spin(int wheel) const;
    float suspensionLength(int wheel) const;
    // Stops the wheels turning at once (the vehicle was stopped dead).
    void stopWheels();

  private:
    void releaseBody();

    btDiscreteDynamicsWorld& world_;
    Rigidbody& rigidbody_;
    btRigidBody& body_;
    std::unique_ptr<WheelRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

} // namespace furrow
