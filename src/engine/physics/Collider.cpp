#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsBackend.h"

namespace furrow {

FURROW_TYPE(Collider) {
    t.field("isTrigger", &Collider::isTrigger);
    t.field("center", &Collider::center);
}

// A copy is a new collider: it registers on its own and gets its own order key.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), center(other.center) {}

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
    if (PhysicsWorld* physics = PhysicsWorld::find(world())) {
        physics->backend().removeCollider(*this);
    }
}

} // namespace furrow
