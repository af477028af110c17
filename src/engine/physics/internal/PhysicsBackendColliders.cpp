// The collider half of the physics backend: where each collider lives in Bullet and keeping it
// there as its object moves or its fields change.
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/CollisionGroups.h"
#include "engine/physics/internal/PhysicsBackend.h"
#include "engine/physics/internal/ShapeFactory.h"

namespace furrow {

namespace {

// Exact comparison works because relativePose() gives identical results for unchanged local
// values.
bool sameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

// Position and rotation of `from` in the frame of its ancestor `up`, composed from local values
// only, so it does not drift while the ancestor moves.
void relativePose(const Object& from, const Object& up, Vec3& pos, Quat& rot) {
    pos = {};
    rot = Quat::identity();
    // Walks upwards and stops before `up`, whose own scale localPose() applies afterwards. A
    // collider at (1, 0, 0) under an unrotated parent at (0, 2, 0) with scale 2 comes out at (2,
    // 2, 0). If both are the same object the result is the identity.
    for (const Object* o = &from; o && o != &up; o = o->parent()) {
        const Transform& t = o->transform();
        pos = t.localPosition() + t.localRotation() * scale(t.localScale(), pos);
        rot = t.localRotation() * rot;
    }
}

} // namespace

// --- Placement -------------------------------------------------------------------------------------

BodySlot* PhysicsBackend::findOwner(const ColliderSlot& slot) {
    // Starts at the collider's own object, so a body there wins over one further up. A Rigidbody
    // without a slot is not registered and is passed over, and the search goes on upwards.
    for (const Object* o = &slot.collider->object(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (auto* rb = dynamic_cast<const Rigidbody*>(c.get()); rb && rb->slot_) {
                return rb->slot_;
            }
        }
    }
    return nullptr;
}

void PhysicsBackend::report(bool& once, const std::string& message) {
    // The flag lives in the slot, so a problem met again at later syncs does not fill the log.
    if (!once) {
        once = true;
        world_.log().line(message);
    }
}

bool PhysicsBackend::ensureShape(ColliderSlot& slot, const ColliderShape& wanted, Vec3 scale) {
    // A shape can be reused after unplace() if the collider was a trigger or static. A solid
    // child's shape has moved to the body's retired list, so it is built anew.
    if (slot.shape && slot.built == wanted && slot.builtScale == scale) {
        return true;
    }
    // The mesh shape points into the triangles, so it goes first. Bullet must not be using the
    // shape any more, which is why callers run unplace() before place().
    slot.shape.reset();
    slot.triangles.reset();
    // Recorded even if building fails, so syncCollider() does not try again until the settings,
    // scale or owner change.
    slot.built = wanted;
    slot.builtScale = scale;
    BuiltShape made = buildShape(wanted, scale);
    if (!made.shape) {
        report(slot.reported, slot.collider->type().name + " on '" + slot.collider->object().path() +
                                  "': " + made.problem + "; it collides with nothing");
        return false;
    }
    slot.shape = std::move(made.shape);
    slot.triangles = std::move(made.triangles);
    return true;
}

// Expects an unplaced slot. Ends in one of four ways: no usable shape, a mesh left out under a
// body, an own static object, or membership of a body, as compound child or riding trigger.
void PhysicsBackend::place(ColliderSlot& slot) {
    Collider& collider = *slot.collider;
    ColliderShape wanted = collider.shape();
    // The mesh is looked up by name on first need, and the shape is then read again to pick it up.
    if (wanted.kind == ColliderShape::Kind::Mesh && !wanted.mesh) {
        auto& mc = static_cast<MeshCollider&>(collider);
        if (!mc.mesh.empty() && meshLookup_) {
            mc.setMesh(meshLookup_(mc.mesh.name));
            wanted = collider.shape();
        }
    }
    // Set before the early returns, so a collider that ends up without a place in Bullet still
    // counts as handled.
    slot.placed = true;
    slot.recipientsSeen = 0; // its body may change
    slot.trigger = collider.isTrigger();
    slot.fieldsChanged = false;
    slot.seenVersion = collider.transform().version();
    if (!ensureShape(slot, wanted, collider.transform().lossyScale())) {
        return;
    }
    BodySlot* owner = findOwner(slot);
    if (owner && wanted.kind == ColliderShape::Kind::Mesh) {
        report(slot.reported, "MeshCollider on '" + collider.object().path() +
                                  "' is under the Rigidbody on '" + owner->rigidbody->object().path() +
                                  "': a triangle mesh can only be static; it is left out");
        return;
    }
    if (!owner) {
        addOwnObject(slot, staticPose(slot));
        return;
    }
    // Has to precede addOwnObject(), which picks flags and filter by whether slot.body is set.
    slot.body = owner;
    owner->colliders.push_back(&slot);
    slot.local = localPose(slot, *owner);
    if (slot.trigger) {
        addOwnObject(slot, owner->body->getWorldTransform() * slot.local);
    } else {
        // A solid collider joins the compound only when syncBody() rebuilds; until then its
        // childIndex stays -1.
        owner->shapeDirty = true;
    }
}

void PhysicsBackend::addOwnObject(ColliderSlot& slot, const btTransform& pose) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(slot.shape.get());
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    object->setUserPointer(&slot);
    object->setUserIndex(kColliderObject);
    groups::Filter filter{};
    if (slot.body) {
        // Code drives the pose of a riding trigger, so it is kinematic, and staying awake gets its
        // bounding box refreshed each step.
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->forceActivationState(DISABLE_DEACTIVATION);
        filter = groups::kMovingTrigger;
    } else {
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (slot.trigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        object->setCollisionFlags(flags);
        // Asleep, a static object costs nothing per step until it is moved.
        object->forceActivationState(ISLAND_SLEEPING);
        filter = slot.trigger ? groups::kStaticTrigger : groups::kStaticSolid;
    }
    describeOwnObject(*object, slot);
    // The world stores only the raw pointer. The slot keeps ownership, and unplace() takes the
    // object out before freeing it.
    dynamics_->addCollisionObject(object.get(), filter.group, filter.mask);
    slot.object = std::move(object);
}

// Works from any state, including a slot that was never placed, so callers need not check first.
void PhysicsBackend::unplace(ColliderSlot& slot) {
    if (slot.object) {
        dynamics_->removeCollisionObject(slot.object.get());
        slot.object.reset();
    }
    if (BodySlot* body = slot.body) {
        std::erase(body->colliders, &slot);
        if (slot.childIndex >= 0) {
            // The compound still points at the shape until the body is rebuilt.
            body->children[static_cast<std::size_t>(slot.childIndex)] = nullptr;
            body->retired.push_back(std::move(slot.shape));
            body->shapeDirty = true;
        }
        slot.body = nullptr;
    }
    slot.childIndex = -1;
    slot.placed = false;
}

btTransform PhysicsBackend::staticPose(const ColliderSlot& slot) const {
    const Transform& t = slot.collider->transform();
    Quat rot = t.rotation();
    Vec3 pos = t.position() + rot * scaledCenter(slot.built, slot.builtScale);
    return toBullet(pos, rot);
}

btTransform PhysicsBackend::localPose(const ColliderSlot& slot, const BodySlot& body) const {
    const Object& bodyObject = body.rigidbody->object();
    Vec3 pos;
    Quat rot;
    relativePose(slot.collider->object(), bodyObject, pos, rot);
    pos = scale(bodyObject.transform().lossyScale(), pos);
    // Compound children are measured from the centre of mass. With a collider centre at y 1 and
    // comOffset y 0.25 the child sits at 0.75, and bodyPoseFromObject() adds the 0.25 back.
    pos = pos + rot * scaledCenter(slot.built, slot.builtScale) - body.comOffset;
    return toBullet(pos, rot);
}

btTransform PhysicsBackend::bodyPoseFromObject(const BodySlot& body) const {
    const Transform& t = body.rigidbody->transform();
    Quat rot = t.rotation();
    return toBullet(t.position() + rot * body.comOffset, rot);
}

void PhysicsBackend::syncCollider(ColliderSlot& slot) {
    Collider& collider = *slot.collider;
    std::uint64_t version = slot.transform->version();
    bool moved = version != slot.seenVersion;
    // Settings written since it was built, or a new parent (moves always bump the version).
    bool rebuild = false;
    if (slot.fieldsChanged) {
        slot.fieldsChanged = false;
        // Compares against what was built, so only a real difference costs a new placement.
        rebuild = collider.isTrigger() != slot.trigger || !(collider.shape() == slot.built);
    }
    if (!rebuild && moved) {
        // Scale is baked into the shape, so a new scale needs a new shape and not just a new pose.
        rebuild = findOwner(slot) != slot.body || slot.transform->lossyScale() != slot.builtScale;
    }
    if (rebuild) {
        unplace(slot);
        place(slot);
        return;
    }
    if (!moved) {
        return;
    }
    slot.seenVersion = version;
    if (!slot.shape) {
        return;
    }
    if (!slot.body) {
        if (slot.object) {
            slot.object->setWorldTransform(staticPose(slot));
            // Keeping both transforms equal leaves no motion between them for Bullet to see.
            slot.object->setInterpolationWorldTransform(slot.object->getWorldTransform());
            // The object sleeps and updateAabbs() skips sleeping objects, so its box is refreshed
            // here.
            dynamics_->updateSingleAabb(slot.object.get());
        }
        return;
    }
    btTransform local = localPose(slot, *slot.body);
    // When a body moves, the versions of its colliders change too, although their place within it
    // does not. Stopping here spares the compound update and lets the body fall asleep.
    if (sameTransform(local, slot.local)) {
        return;
    }
    slot.local = local;
    // A riding trigger needs only the new local pose; syncBody() derives its world pose from that.
    // A solid child is moved inside the compound, whose bounds are recalculated, and the body is
    // woken to react.
    if (slot.childIndex >= 0) {
        slot.body->compound->updateChildTransform(slot.childIndex, local, true);
        slot.body->body->activate();
    }
}

} // namespace furrow
