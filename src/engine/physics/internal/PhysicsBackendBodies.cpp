// The body half of the physics backend: settings, building the compound and mass, following
// moves made from code, and writing simulated poses back.
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/CollisionGroups.h"
#include "engine/physics/internal/PhysicsBackend.h"

#include <cmath>

namespace furrow {

namespace {

// Bullet damps by (1 - d)^dt; ours shrinks speed by 1 / (1 + drag * step) each step.
btScalar bulletDamping(float drag) {
    // Written as a negated comparison so that NaN gives no damping too, like zero and negative
    // drag.
    if (!(drag > 0)) {
        return 0;
    }
    // Takes the factor wanted per step, raises it to the number of steps in a second, and Bullet's
    // (1 - d)^dt undoes that. With drag 1 and a step of 0.02 s, for example, perStep is 0.9804,
    // its 50th power about 0.372 and d about 0.628.
    double perStep = 1.0 / (1.0 + static_cast<double>(drag) * Time::kFixedStep);
    double d = 1.0 - std::pow(perStep, 1.0 / Time::kFixedStep);
    return static_cast<btScalar>(std::clamp(d, 0.0, 1.0));
}
} // namespace

// Runs after the body's colliders were synced. Settings go first because they may set shapeDirty,
// and a rebuild also takes the pose from the object, so the plain move is needed only without one.
void PhysicsBackend::syncBody(BodySlot& body) {
    applySettings(body);
    if (body.shapeDirty) {
        rebuild(body);
    } else if (body.rigidbody->transform().version() != body.syncedVersion) {
        // Moved from code: the body goes where its object is. A kinematic body gets its velocity
        // from the move; a dynamic one is placed and keeps its velocity.
        btTransform pose = bodyPoseFromObject(body);
        body.body->setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the gap between its interpolation and
        // world transforms, so that gap is left open here. For a dynamic body it is closed.
        if (!body.applied.kinematic) {
            body.body->setInterpolationWorldTransform(pose);
            body.body->activate(true);
        }
        dynamics_->updateSingleAabb(body.body.get());
    }
    // writeBack() records the version as well, so a difference at the next sync means something
    // other than the simulation moved the object.
    body.syncedVersion = body.rigidbody->transform().version();
    for (ColliderSlot* c : body.colliders) {
        // Only triggers riding on the body have an object of their own; solid colliders move as
        // children of the compound.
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
    // The corrected mass is what gets compared and stored. A NaN kept as it is would differ from
    // itself and rebuild the body at every sync.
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
    // When a rebuild is already due this can be skipped, since rebuild() reads useGravity itself.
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
        // The factors limit only later changes, so speed already present on a frozen axis is
        // removed here: (3, 0, 4) with X frozen becomes (0, 0, 4).
        b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
        b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
        b.activate(true);
    }
}

void PhysicsBackend::rebuild(BodySlot& body) {
    btRigidBody& b = *body.body;
    AppliedBodySettings& a = body.applied;
    // The body leaves the world while its shape, mass and flags change, and is added again with
    // the filter group that fits them.
    if (body.inWorld) {
        dynamics_->removeRigidBody(&b);
        body.inWorld = false;
    }
    // Must be set before localPose() and bodyPoseFromObject() are called below, as both read it.
    body.comOffset = a.centerOfMass;
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.colliders.size()));
    body.children.clear();
    for (ColliderSlot* c : body.colliders) {
        c->local = localPose(*c, body);
        c->childIndex = -1;
        if (c->trigger || !c->shape) {
            continue;
        }
        // The index is valid in both the compound and body.children, so the two must be filled in
        // step. unplace() and syncCollider() rely on it.
        c->childIndex = static_cast<int>(body.children.size());
        compound->addChildShape(c->local, c->shape.get());
        body.children.push_back(c);
    }
    b.setCollisionShape(compound.get());
    body.compound = std::move(compound);
    // Retired shapes were kept for the old compound, which is gone since the line above, so they
    // can be freed now.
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
        // Kept awake because Bullet computes kinematic velocities only for objects that are not
        // asleep.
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
        // The plain setter refuses to leave DISABLE_DEACTIVATION, so a body that was kinematic
        // needs the forced one.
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
    // addRigidBody() leaves gravity alone on a body with the disable flag, so a value from an
    // earlier add would remain without this.
    if (!a.useGravity) {
        b.setGravity(btVector3(0, 0, 0));
    }
    body.inWorld = true;
    body.shapeDirty = false;
}

void PhysicsBackend::writeBack() {
    for (auto& body : bodies_) {
        const btRigidBody& b = *body->body;
        // Kinematic bodies follow their objects, not the other way round, and a sleeping body has
        // not moved.
        if (body->applied.kinematic || !b.isActive()) {
            continue;
        }
        const btTransform& t = b.getWorldTransform();
        Quat rot = normalize(fromBullet(t.getRotation()));
        Transform& tr = body->rigidbody->transform();
        tr.setRotation(rot);
        // Reverses bodyPoseFromObject(): Bullet's origin is the centre of mass, the object's is
        // not.
        tr.setPosition(fromBullet(t.getOrigin()) - rot * body->comOffset);
    }
    // After every body is written, so a body under another body is not taken for moved.
    for (auto& body : bodies_) {
        body->syncedVersion = body->rigidbody->transform().version();
    }
}

} // namespace furrow
