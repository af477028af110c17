#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace furrow {

struct BodySlot;

enum class ForceMode {
    Force,          // newtons, over the step
    Acceleration,   // metres per second squared, whatever the mass
    Impulse,        // newton seconds, at once
    VelocityChange, // metres per second, at once, whatever the mass
};

// Freezes keep an axis of the world position or of the rotation from changing under simulation.
enum RigidbodyConstraints : unsigned {
    FreezeNone = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// A simulated body. Colliders on its object and on descendants (up to another Rigidbody) make its
// shape. The fields are plain and may be written at any time; the physics world applies changes at
// the next step. Velocities and forces act on the simulation at once. Angular values are in radians
// per second; torques in newton metres.
class Rigidbody : public Component {
  public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);

    float mass = 1.0f;
    // Linear and angular slowing, per second: speed shrinks by 1 / (1 + drag * step) each step.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Follows its transform and pushes dynamic bodies; forces do not move it.
    bool isKinematic = false;
    // Offset of the centre of mass in the object's local space (not scaled).
    Vec3 centerOfMass;
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

    unsigned constraints() const;
    void setConstraints(unsigned freezes);
    void removeFreezes() { setConstraints(FreezeNone); }

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    // World position of the centre of mass.
    Vec3 worldCenterOfMass() const;

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsBackend;
    BodySlot* slot_ = nullptr;
    // Set before the body exists; handed over when it is made.
    Vec3 pendingVelocity_;
    Vec3 pendingAngularVelocity_;
};

} // namespace furrow
