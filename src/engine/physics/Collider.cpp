/*
 * Connects a collider to the physics backend while it is enabled. Enabling registers it, disabling
 * removes it, and a setter that really changes a value marks its slot so the shape is brought up
 * to date.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsBackend.h"

namespace furrow {

FURROW_TYPE(Collider) {
    t.property("isTrigger", &Collider::isTrigger, &Collider::setTrigger);
    t.property("center", &Collider::center, &Collider::setCenter);
}

// A copy is a new collider: it registers on its own and gets its own order key.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}

void Collider::setTrigger(bool trigger) {
    if (trigger != isTrigger_) {
        isTrigger_ = trigger;
        changed();
    }
}

void Collider::setCenter(Vec3 center) {
    if (!(center == center_)) {
        center_ = center;
        changed();
    }
}

void Collider::changed() {
    // There is no slot while the collider is unregistered; the new value then simply stays in its
    // field.
    if (slot_) {
        PhysicsBackend::colliderChanged(*slot_);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    return PhysicsBackend::attachedRigidbody(*this);
}

void Collider::onEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::find(world())) {
        physics->backend().addCollider(*this);
    } else {
        PhysicsWorld::reportMissing(*this);
    }
}

void Collider::onDisable() {
    // A missing physics world is passed over quietly here, as onEnable() has already reported it.
    if (PhysicsWorld* physics = PhysicsWorld::find(world())) {
        physics->backend().removeCollider(*this);
    }
}

} // namespace furrow
