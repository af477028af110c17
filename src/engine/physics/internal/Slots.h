#pragma once
// The physics world's record of each registered collider and rigid body, next to the Bullet
// objects made for it. Components point at their slot; Bullet objects point back through their
// user pointer (user index says which kind).

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace furrow {

class BodyAttachment;
class PhysicsBackend;
class Transform;
struct BodySlot;

enum SlotKind : int { kColliderObject = 1, kBodyObject = 2 };

struct ColliderSlot {
    Collider* collider = nullptr;
    const Transform* transform = nullptr; // the collider's, looked at every step
    std::uint32_t serial = 0;
    bool placed = false;      // decided where it lives (a body, static, or nowhere)
    BodySlot* body = nullptr; // the body it moves with; null when static
    ColliderShape built;      // what `shape` was made from
    Vec3 builtScale;
    bool trigger = false;
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;        // null: nothing to collide with (reported)
    std::unique_ptr<btCollisionObject> object;      // static colliders and triggers on a body
    int childIndex = -1;                            // solid collider of a body: index in the compound
    btTransform local = btTransform::getIdentity(); // pose in the body's centre-of-mass frame
    std::uint64_t seenVersion = 0;
    bool reported = false;      // a problem with it was logged once
    bool fieldsChanged = false; // a setter ran since the last sync
    bool queued = false;        // in the backend's list of colliders to look at next sync
    PhysicsBackend* backend = nullptr;
    // Whether its object or its body's has behaviours to tell of contacts, as of
    // Object::componentSetVersion() `recipientsSeen` (0: not looked yet).
    std::uint64_t recipientsSeen = 0;
    bool hasRecipients = false;
};

// Settings as last applied to Bullet, to notice changes made to the component's fields.
struct AppliedBodySettings {
    float mass = -1;
    float drag = -1;
    float angularDrag = -1;
    bool useGravity = true;
    bool kinematic = false;
    unsigned constraints = ~0u;
    Vec3 centerOfMass;
};

struct BodySlot {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderSlot*> colliders;                   // everything that moves with it
    std::vector<ColliderSlot*> children;                    // compound child index -> collider (null: gone)
    std::vector<std::unique_ptr<btCollisionShape>> retired; // shapes still in the compound until rebuilt
    std::vector<BodyAttachment*> attachments;
    AppliedBodySettings applied;
    bool shapeDirty = true;
    bool inWorld = false;
    std::uint64_t syncedVersion = 0;
    Vec3 comOffset; // scaled centre of mass, object space
    btVector3 velocityBeforeStep{0, 0, 0};
    bool reportedMass = false;
    bool keepAwake = false; // never sleeps (vehicles)
};

} // namespace furrow

namespace furrow {

// What contact bookkeeping reads of a collider is kept on its own Bullet object as well (serial
// in user index 2, flags in 3), so a step over a field of pieces need not visit each one's slot.
enum OwnObjectFlags : int { kOwnTrigger = 1, kOwnOnBody = 2 };

inline void describeOwnObject(btCollisionObject& object, const ColliderSlot& slot) {
    object.setUserIndex2(static_cast<int>(slot.serial));
    object.setUserIndex3((slot.trigger ? kOwnTrigger : 0) | (slot.body ? kOwnOnBody : 0));
}

// The collider behind a Bullet object, given the child index Bullet reports for compound shapes.
inline ColliderSlot* colliderAt(const btCollisionObject* object, int index) {
    void* p = object->getUserPointer();
    if (!p) {
        return nullptr;
    }
    if (object->getUserIndex() == kColliderObject) {
        return static_cast<ColliderSlot*>(p);
    }
    auto* body = static_cast<BodySlot*>(p);
    if (index < 0 || static_cast<std::size_t>(index) >= body->children.size()) {
        return nullptr;
    }
    return body->children[static_cast<std::size_t>(index)];
}

// The body a Bullet object moves with (itself for a body), or null for a static collider.
inline const BodySlot* ownerOf(const btCollisionObject* object) {
    void* p = object->getUserPointer();
    if (!p) {
        return nullptr;
    }
    if (object->getUserIndex() == kBodyObject) {
        return static_cast<const BodySlot*>(p);
    }
    return static_cast<const ColliderSlot*>(p)->body;
}

} // namespace furrow
