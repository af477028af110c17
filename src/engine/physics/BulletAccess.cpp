/*
 * Gives engine modules the Bullet objects behind the physics components. The Rigidbody calls go
 * through its body slot; without one, bulletBody() returns null and the others do nothing.
 */
#include "engine/physics/BulletAccess.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsBackend.h"

#include <algorithm>

namespace furrow {

btDiscreteDynamicsWorld& bulletWorld(PhysicsWorld& physics) {
    return physics.backend().dynamics();
}

btRigidBody* bulletBody(Rigidbody& rigidbody) {
    PhysicsWorld* physics = PhysicsWorld::find(rigidbody.world());
    if (!physics || !PhysicsBackend::slotOf(rigidbody)) {
        return nullptr;
    }
    // Sync first, so the body returned already has the pending changes.
    physics->backend().sync();
    return PhysicsBackend::bodyOf(rigidbody);
}

void attachToBody(Rigidbody& rigidbody, BodyAttachment& attachment) {
    if (BodySlot* slot = PhysicsBackend::slotOf(rigidbody)) {
        if (std::find(slot->attachments.begin(), slot->attachments.end(), &attachment) ==
            slot->attachments.end()) {
            // Only the address is stored, so an attachment must be detached before it is
            // destroyed. Attaching twice keeps one entry.
            slot->attachments.push_back(&attachment);
        }
    }
}

void detachFromBody(Rigidbody& rigidbody, BodyAttachment& attachment) {
    if (BodySlot* slot = PhysicsBackend::slotOf(rigidbody)) {
        std::erase(slot->attachments, &attachment);
    }
}

void keepAwake(Rigidbody& rigidbody) {
    if (BodySlot* slot = PhysicsBackend::slotOf(rigidbody)) {
        slot->keepAwake = true;
        // The flag is set for a kinematic body too, but its activation state is left alone.
        if (!slot->applied.kinematic) {
            slot->body->forceActivationState(DISABLE_DEACTIVATION);
        }
    }
}

bool isSolidObstacle(const btCollisionObject& object, const btRigidBody* self) {
    if (!object.hasContactResponse()) {
        return false;
    }
    if (!self) {
        return true;
    }
    const BodySlot* owner = ownerOf(&object);
    // An object without an owning slot can't be part of self, so it counts as an obstacle.
    return !(owner && owner->body.get() == self);
}

} // namespace furrow
