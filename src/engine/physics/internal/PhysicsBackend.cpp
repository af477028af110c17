#include "engine/physics/internal/PhysicsBackend.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/CollisionGroups.h"
#include "engine/physics/internal/ShapeFactory.h"

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {

constexpr float kGravity = -9.81f;
// Bodies fall asleep below these speeds (m/s, rad/s); Bullet's own defaults stop slow rolls.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;

// Group and mask as usual, and never two parts of one body.
class PairFilter final : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        const BodySlot* b0 = ownerOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const BodySlot* b1 = ownerOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return !b0 || b0 != b1;
    }
};

// Bullet damps by (1 - d)^dt; ours shrinks speed by 1 / (1 + drag * step) each step.
btScalar bulletDamping(float drag) {
    if (!(drag > 0)) {
        return 0;
    }
    double perStep = 1.0 / (1.0 + static_cast<double>(drag) * Time::kFixedStep);
    double d = 1.0 - std::pow(perStep, 1.0 / Time::kFixedStep);
    return static_cast<btScalar>(std::clamp(d, 0.0, 1.0));
}

bool sameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

// Position and rotation of `from` in the frame of its ancestor `up`, composed from local values
// only, so it does not drift while the ancestor moves.
void relativePose(const Object& from, const Object& up, Vec3& pos, Quat& rot) {
    pos = {};
    rot = Quat::identity();
    for (const Object* o = &from; o && o != &up; o = o->parent()) {
        const Transform& t = o->transform();
        pos = t.localPosition() + t.localRotation() * scale(t.localScale(), pos);
        rot = t.localRotation() * rot;
    }
}

} // namespace

PhysicsBackend::PhysicsBackend(World& world) : world_(world) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<PairFilter>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get());
    dynamics_->setGravity(btVector3(0, kGravity, 0));
    // Static objects sleep and are only re-boxed when moved; see syncCollider.
    dynamics_->setForceUpdateAllAabbs(false);
}

PhysicsBackend::~PhysicsBackend() {
    // Scenes normally end first; anything left is taken out before the Bullet world goes.
    for (auto& c : colliders_) {
        c->collider->slot_ = nullptr;
        unplace(*c);
    }
    for (auto& b : bodies_) {
        for (BodyAttachment* a : b->attachments) {
            a->bodyGone();
        }
        if (b->inWorld) {
            dynamics_->removeRigidBody(b->body.get());
        }
        b->rigidbody->slot_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
}

// --- Registration ---------------------------------------------------------------------------------

void PhysicsBackend::addCollider(Collider& collider) {
    if (collider.slot_) {
        return;
    }
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    slot->transform = &collider.transform();
    if (collider.serial_ == 0) {
        collider.serial_ = ++nextSerial_;
    }
    slot->serial = collider.serial_;
    collider.slot_ = slot.get();
    colliders_.push_back(std::move(slot));
    ownersDirty_ = true;
}

void PhysicsBackend::removeCollider(Collider& collider) {
    ColliderSlot* slot = collider.slot_;
    if (!slot) {
        return;
    }
    unplace(*slot);
    contacts_.forget(slot->serial);
    collider.slot_ = nullptr;
    std::erase_if(colliders_, [slot](const auto& p) { return p.get() == slot; });
}

void PhysicsBackend::addBody(Rigidbody& rigidbody) {
    if (rigidbody.slot_) {
        return;
    }
    auto slot = std::make_unique<BodySlot>();
    slot->rigidbody = &rigidbody;
    slot->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, slot->compound.get(), btVector3(1, 1, 1));
    slot->body = std::make_unique<btRigidBody>(info);
    slot->body->setUserPointer(slot.get());
    slot->body->setUserIndex(kBodyObject);
    slot->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    slot->body->setLinearVelocity(toBullet(rigidbody.pendingVelocity_));
    slot->body->setAngularVelocity(toBullet(rigidbody.pendingAngularVelocity_));
    rigidbody.slot_ = slot.get();
    bodies_.push_back(std::move(slot));
    ownersDirty_ = true;
}

void PhysicsBackend::removeBody(Rigidbody& rigidbody) {
    BodySlot* slot = rigidbody.slot_;
    if (!slot) {
        return;
    }
    auto attachments = slot->attachments;
    slot->attachments.clear();
    for (BodyAttachment* a : attachments) {
        a->bodyGone();
    }
    if (slot->inWorld) {
        dynamics_->removeRigidBody(slot->body.get());
        slot->inWorld = false;
    }
    rigidbody.pendingVelocity_ = fromBullet(slot->body->getLinearVelocity());
    rigidbody.pendingAngularVelocity_ = fromBullet(slot->body->getAngularVelocity());
    // Its colliders stay registered: they find another body, or turn static, at the next sync.
    auto colliders = slot->colliders;
    for (ColliderSlot* c : colliders) {
        unplace(*c);
    }
    rigidbody.slot_ = nullptr;
    std::erase_if(bodies_, [slot](const auto& p) { return p.get() == slot; });
    ownersDirty_ = true;
}

Rigidbody* PhysicsBackend::attachedRigidbody(const ColliderSlot* slot) {
    return slot && slot->body ? slot->body->rigidbody : nullptr;
}

Rigidbody* PhysicsBackend::attachedRigidbody(const Collider& collider) {
    // Asked of the hierarchy, not of the last placement: right after a change it is already true.
    const ColliderSlot* slot = collider.slot_;
    BodySlot* owner = slot ? findOwner(*slot) : nullptr;
    return owner ? owner->rigidbody : nullptr;
}

btRigidBody* PhysicsBackend::bodyOf(const Rigidbody& rigidbody) {
    return rigidbody.slot_ ? rigidbody.slot_->body.get() : nullptr;
}

BodySlot* PhysicsBackend::slotOf(const Rigidbody& rigidbody) {
    return rigidbody.slot_;
}

// --- Placement -------------------------------------------------------------------------------------

BodySlot* PhysicsBackend::findOwner(const ColliderSlot& slot) {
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
    if (!once) {
        once = true;
        world_.log().line(message);
    }
}

bool PhysicsBackend::ensureShape(ColliderSlot& slot, const ColliderShape& wanted, Vec3 scale) {
    if (slot.shape && slot.built == wanted && slot.builtScale == scale) {
        return true;
    }
    slot.shape.reset();
    slot.triangles.reset();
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

void PhysicsBackend::place(ColliderSlot& slot) {
    Collider& collider = *slot.collider;
    ColliderShape wanted = collider.shape();
    if (wanted.kind == ColliderShape::Kind::Mesh && !wanted.mesh) {
        auto& mc = static_cast<MeshCollider&>(collider);
        if (!mc.mesh.empty() && meshLookup_) {
            mc.setMesh(meshLookup_(mc.mesh.name));
            wanted = collider.shape();
        }
    }
    slot.placed = true;
    slot.trigger = collider.isTrigger;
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
    slot.body = owner;
    owner->colliders.push_back(&slot);
    slot.local = localPose(slot, *owner);
    if (slot.trigger) {
        addOwnObject(slot, owner->body->getWorldTransform() * slot.local);
    } else {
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
    dynamics_->addCollisionObject(object.get(), filter.group, filter.mask);
    slot.object = std::move(object);
}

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
    pos = pos + rot * scaledCenter(slot.built, slot.builtScale) - body.comOffset;
    return toBullet(pos, rot);
}

btTransform PhysicsBackend::bodyPoseFromObject(const BodySlot& body) const {
    const Transform& t = body.rigidbody->transform();
    Quat rot = t.rotation();
    return toBullet(t.position() + rot * body.comOffset, rot);
}

// --- Keeping in step ----------------------------------------------------------------------------

void PhysicsBackend::sync() {
    if (ownersDirty_) {
        ownersDirty_ = false;
        for (auto& slot : colliders_) {
            if (!slot->placed || findOwner(*slot) != slot->body) {
                unplace(*slot);
                place(*slot);
            }
        }
    }
    for (auto& slot : colliders_) {
        syncCollider(*slot);
    }
    for (auto& body : bodies_) {
        syncBody(*body);
    }
}

void PhysicsBackend::syncCollider(ColliderSlot& slot) {
    Collider& collider = *slot.collider;
    std::uint64_t version = slot.transform->version();
    bool moved = version != slot.seenVersion;
    // Fields written since it was built, or a new parent (moves always bump the version).
    bool rebuild = collider.isTrigger != slot.trigger || !collider.hasShape(slot.built);
    if (!rebuild && moved) {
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
            slot.object->setInterpolationWorldTransform(slot.object->getWorldTransform());
            dynamics_->updateSingleAabb(slot.object.get());
        }
        return;
    }
    btTransform local = localPose(slot, *slot.body);
    if (sameTransform(local, slot.local)) {
        return;
    }
    slot.local = local;
    if (slot.childIndex >= 0) {
        slot.body->compound->updateChildTransform(slot.childIndex, local, true);
        slot.body->body->activate();
    }
}

void PhysicsBackend::syncBody(BodySlot& body) {
    applySettings(body);
    if (body.shapeDirty) {
        rebuild(body);
    } else if (body.rigidbody->transform().version() != body.syncedVersion) {
        // Moved from code: the body goes where its object is. A kinematic body gets its velocity
        // from the move; a dynamic one is placed and keeps its velocity.
        btTransform pose = bodyPoseFromObject(body);
        body.body->setWorldTransform(pose);
        if (!body.applied.kinematic) {
            body.body->setInterpolationWorldTransform(pose);
            body.body->activate(true);
        }
        dynamics_->updateSingleAabb(body.body.get());
    }
    body.syncedVersion = body.rigidbody->transform().version();
    for (ColliderSlot* c : body.colliders) {
        if (c->object) {
            c->object->setWorldTransform(body.body->getWorldTransform() * c->local);
        }
    }
}

void PhysicsBackend::applySettings(BodySlot& body) {
    Rigidbody& rb = *body.rigidbody;
    AppliedBodySettings& a = body.applied;
    btRigidBody& b = *body.body;
    float mass = rb.mass;
    if (!(mass > 0) || !std::isfinite(mass)) {
        report(body.reportedMass, "Rigidbody on '" + rb.object().path() + "': mass must be above 0, not " +
                                      std::to_string(rb.mass) + "; using 1");
        mass = 1;
    }
    if (mass != a.mass || rb.isKinematic != a.kinematic || !(rb.centerOfMass == a.centerOfMass)) {
        // Rare: rebuild the whole body rather than patch Bullet's state in place.
        a.mass = mass;
        a.kinematic = rb.isKinematic;
        a.centerOfMass = rb.centerOfMass;
        body.shapeDirty = true;
    }
    if (rb.drag != a.drag || rb.angularDrag != a.angularDrag) {
        a.drag = rb.drag;
        a.angularDrag = rb.angularDrag;
        b.setDamping(bulletDamping(rb.drag), bulletDamping(rb.angularDrag));
    }
    if (rb.useGravity != a.useGravity && !body.shapeDirty) {
        a.useGravity = rb.useGravity;
        body.shapeDirty = true;
    }
    unsigned freezes = rb.constraints();
    if (freezes != a.constraints) {
        a.constraints = freezes;
        auto axis = [freezes](unsigned bit) {
            return (freezes & bit) ? btScalar(0) : btScalar(1);
        };
        b.setLinearFactor(btVector3(axis(FreezePositionX), axis(FreezePositionY), axis(FreezePositionZ)));
        b.setAngularFactor(btVector3(axis(FreezeRotationX), axis(FreezeRotationY), axis(FreezeRotationZ)));
        b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
        b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
        b.activate(true);
    }
}

void PhysicsBackend::rebuild(BodySlot& body) {
    btRigidBody& b = *body.body;
    AppliedBodySettings& a = body.applied;
    if (body.inWorld) {
        dynamics_->removeRigidBody(&b);
        body.inWorld = false;
    }
    body.comOffset = a.centerOfMass;
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.colliders.size()));
    body.children.clear();
    for (ColliderSlot* c : body.colliders) {
        c->local = localPose(*c, body);
        c->childIndex = -1;
        if (c->trigger || !c->shape) {
            continue;
        }
        c->childIndex = static_cast<int>(body.children.size());
        compound->addChildShape(c->local, c->shape.get());
        body.children.push_back(c);
    }
    b.setCollisionShape(compound.get());
    body.compound = std::move(compound);
    body.retired.clear();

    a.useGravity = body.rigidbody->useGravity;
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
    if (a.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    b.setCollisionFlags(flags);
    b.setFlags(a.useGravity ? (b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY)
                            : (b.getFlags() | BT_DISABLE_WORLD_GRAVITY));
    if (a.kinematic) {
        b.setMassProps(0, btVector3(0, 0, 0));
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (body.children.empty()) {
            // Nothing solid to measure; behave like a small ball.
            btScalar i = btScalar(0.4) * a.mass * btScalar(0.25);
            inertia.setValue(i, i, i);
        } else {
            body.compound->calculateLocalInertia(a.mass, inertia);
        }
        b.setMassProps(a.mass, inertia);
        b.forceActivationState(body.keepAwake ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        b.setDeactivationTime(0);
    }
    b.updateInertiaTensor();
    btTransform pose = bodyPoseFromObject(body);
    b.setWorldTransform(pose);
    if (!a.kinematic) {
        b.setInterpolationWorldTransform(pose);
    }
    groups::Filter filter = a.kinematic ? groups::kKinematic : groups::kDynamic;
    dynamics_->addRigidBody(&b, filter.group, filter.mask);
    if (!a.useGravity) {
        b.setGravity(btVector3(0, 0, 0));
    }
    body.inWorld = true;
    body.shapeDirty = false;
}

void PhysicsBackend::writeBack() {
    for (auto& body : bodies_) {
        const btRigidBody& b = *body->body;
        if (body->applied.kinematic || !b.isActive()) {
            continue;
        }
        const btTransform& t = b.getWorldTransform();
        Quat rot = normalize(fromBullet(t.getRotation()));
        Transform& tr = body->rigidbody->transform();
        tr.setRotation(rot);
        tr.setPosition(fromBullet(t.getOrigin()) - rot * body->comOffset);
    }
    // After every body is written, so a body under another body is not taken for moved.
    for (auto& body : bodies_) {
        body->syncedVersion = body->rigidbody->transform().version();
    }
}

void PhysicsBackend::step(float seconds) {
    sync();
    for (auto& body : bodies_) {
        body->velocityBeforeStep = body->body->getLinearVelocity();
    }
    dynamics_->stepSimulation(seconds, 0, seconds);
    writeBack();
    aabbsStale_ = true;
    contacts_.gather(*dispatcher_);
    contacts_.dispatch();
}

void PhysicsBackend::prepareQueries() {
    sync();
    if (aabbsStale_) {
        dynamics_->updateAabbs();
        aabbsStale_ = false;
    }
}

} // namespace furrow
