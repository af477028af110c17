/*
 * Ties a Rigidbody's plain fields to the Bullet body that PhysicsBackend holds for it. Enabling
 * asks the backend to add the body and disabling asks it to remove it; in between, bodyOf() gives
 * access to it, and the methods that use it cope with null. Velocities go to the live body when
 * there is one and to the pending values otherwise, while forces and torques without a body are
 * dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsBackend.h"

namespace furrow {

FURROW_TYPE(Rigidbody) {
    t.field("mass", &Rigidbody::mass);
    t.field("drag", &Rigidbody::drag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("useGravity", &Rigidbody::useGravity);
    t.field("isKinematic", &Rigidbody::isKinematic);
    t.field("centerOfMass", &Rigidbody::centerOfMass);
    t.field("freezePositionX", &Rigidbody::freezePositionX);
    t.field("freezePositionY", &Rigidbody::freezePositionY);
    t.field("freezePositionZ", &Rigidbody::freezePositionZ);
    t.field("freezeRotationX", &Rigidbody::freezeRotationX);
    t.field("freezeRotationY", &Rigidbody::freezeRotationY);
    t.field("freezeRotationZ", &Rigidbody::freezeRotationZ);
    t.op("RemoveFreezes", &Rigidbody::removeFreezes);
    t.op("WakeUp", &Rigidbody::wakeUp);
}

namespace {

// Bullet does not integrate a sleeping body, so a velocity or force given to one would do nothing
// until something else woke it. Setters and forces therefore come through here; getters call
// bodyOf() directly, so that reading never wakes a body.
btRigidBody* wokenBody(const Rigidbody& rb) {
    btRigidBody* b = PhysicsBackend::bodyOf(rb);
    if (b) {
        b->activate();
    }
    return b;
}

} // namespace

// A copy is a new body; it starts at rest.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o), mass(o.mass), drag(o.drag), angularDrag(o.angularDrag), useGravity(o.useGravity),
      isKinematic(o.isKinematic), centerOfMass(o.centerOfMass), freezePositionX(o.freezePositionX),
      freezePositionY(o.freezePositionY), freezePositionZ(o.freezePositionZ),
      freezeRotationX(o.freezeRotationX), freezeRotationY(o.freezeRotationY),
      freezeRotationZ(o.freezeRotationZ) {}

void Rigidbody::onEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::find(world())) {
        physics->backend().addBody(*this);
    } else {
        PhysicsWorld::reportMissing(*this);
    }
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::find(world())) {
        physics->backend().removeBody(*this);
    }
}

unsigned Rigidbody::constraints() const {
    // The mask is built from the six flags on each call, so there is no second copy to keep in
    // step. Freezing position Y and rotation X gives 2 | 8 = 10.
    unsigned f = FreezeNone;
    f |= freezePositionX ? FreezePositionX : 0u;
    f |= freezePositionY ? FreezePositionY : 0u;
    f |= freezePositionZ ? FreezePositionZ : 0u;
    f |= freezeRotationX ? FreezeRotationX : 0u;
    f |= freezeRotationY ? FreezeRotationY : 0u;
    f |= freezeRotationZ ? FreezeRotationZ : 0u;
    return f;
}

// Replaces all six flags rather than adding to them: a bit missing from f lifts that freeze. To
// add one, pass constraints() | FreezePositionY.
void Rigidbody::setConstraints(unsigned f) {
    freezePositionX = f & FreezePositionX;
    freezePositionY = f & FreezePositionY;
    freezePositionZ = f & FreezePositionZ;
    freezeRotationX = f & FreezeRotationX;
    freezeRotationY = f & FreezeRotationY;
    freezeRotationZ = f & FreezeRotationZ;
}

Vec3 Rigidbody::velocity() const {
    const btRigidBody* b = PhysicsBackend::bodyOf(*this);
    // Without a body this reads back what setVelocity() stored.
    return b ? fromBullet(b->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (btRigidBody* b = wokenBody(*this)) {
        // A frozen axis stays still whatever is asked of it.
        b->setLinearVelocity(toBullet(v) * b->getLinearFactor());
    } else {
        // Kept as given, frozen axes included, because the linear factor belongs to the body.
        pendingVelocity_ = v;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* b = PhysicsBackend::bodyOf(*this);
    return b ? fromBullet(b->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (btRigidBody* b = wokenBody(*this)) {
        // The factor masks frozen axes: with (1, 0, 1), a request of (2, 3, 4) becomes (2, 0, 4).
        b->setAngularVelocity(toBullet(w) * b->getAngularFactor());
    } else {
        pendingAngularVelocity_ = w;
    }
}

Vec3 Rigidbody::worldCenterOfMass() const {
    const btRigidBody* b = PhysicsBackend::bodyOf(*this);
    return b ? fromBullet(b->getCenterOfMassPosition()) : transform().transformPoint(centerOfMass);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    btRigidBody* b = wokenBody(*this);
    // An inverse mass of zero is Bullet's form of infinite mass; stopping here also keeps the
    // division below from dividing by zero.
    if (!b || isKinematic || b->getInvMass() == 0) {
        return;
    }
    // Bullet divides forces and impulses by the mass, so the modes that ignore mass multiply by it
    // first: an acceleration of 3 on mass 2 is sent as a force of 6.
    btScalar m = 1 / b->getInvMass();
    switch (mode) {
    case ForceMode::Force:
        b->applyCentralForce(toBullet(force));
        break;
    case ForceMode::Acceleration:
        b->applyCentralForce(toBullet(force) * m);
        break;
    case ForceMode::Impulse:
        b->applyCentralImpulse(toBullet(force));
        break;
    case ForceMode::VelocityChange:
        b->applyCentralImpulse(toBullet(force) * m);
        break;
    }
}

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) {
    // Only the rotation is applied, so the object's position and scale do not alter the force.
    addForce(transform().rotation() * force, mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    btRigidBody* b = wokenBody(*this);
    if (!b || isKinematic || b->getInvMass() == 0) {
        return;
    }
    btVector3 t = toBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        b->applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // An angular acceleration whatever the inertia: torque = I * alpha.
        b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::Impulse:
        b->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        // Added straight to the spin, so inertia plays no part; the factor keeps frozen axes out
        // of the change.
        b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
        break;
    }
}

void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) {
    addTorque(transform().rotation() * torque, mode);
}

bool Rigidbody::isSleeping() const {
    const btRigidBody* b = PhysicsBackend::bodyOf(*this);
    // No body counts as not sleeping.
    return b && !b->isActive();
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = PhysicsBackend::bodyOf(*this)) {
        // Forced, so it reaches kinematic bodies too, which a plain activate() leaves alone.
        b->activate(true);
    }
}

} // namespace furrow
