/*
 * Fronts the Bullet backend for one World: installation, gravity, ray queries and the fixed step.
 * The backend owns the simulation, and gravity is read straight from it, so no second copy can
 * drift. Queries bring the backend up to date first, then translate Bullet's hit object and child
 * index back to a collider.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsBackend.h"

#include <cmath>

namespace furrow {

namespace {

// The closest hit, optionally passing through triggers; keeps the compound child it hit.
struct ClosestHit final : btCollisionWorld::RayResultCallback {
    bool skipTriggers = false;
    int childIndex = -1;
    btVector3 normal;

    // Replaces Bullet's group and mask test instead of adding to it, so a ray can hit objects of
    // any group.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (skipTriggers) {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!o->hasContactResponse()) {
                return false;
            }
        }
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Narrowing the fraction makes Bullet pass over anything farther along the ray, so the
        // last result recorded is the nearest.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // For a compound body this is the child that was hit, which tells its colliders apart; -1
        // means Bullet gave no shape info.
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // A local normal is turned by the object's rotation, so normal is in world space either
        // way.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

} // namespace

Object* RaycastHit::object() const {
    return collider ? &collider->object() : nullptr;
}

PhysicsWorld::PhysicsWorld(World& world) : backend_(std::make_unique<PhysicsBackend>(world)) {}

// Defined here because the header only declares PhysicsBackend, and unique_ptr needs the full type
// to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::install(World& world) {
    // Returning early also keeps the system from being added, and so stepped, twice.
    if (PhysicsWorld* existing = world.find<PhysicsWorld>()) {
        return *existing;
    }
    PhysicsWorld& physics = world.install<PhysicsWorld>(world);
    world.addSystem(physics);
    return physics;
}

PhysicsWorld* PhysicsWorld::find(World& world) {
    return world.find<PhysicsWorld>();
}

void PhysicsWorld::reportMissing(const Component& component) {
    component.world().log().line(component.type().name + " on '" + component.object().path() +
                                 "': this run has no physics world, so it does nothing");
}

Vec3 PhysicsWorld::gravity() const {
    return fromBullet(backend_->dynamics().getGravity());
}

void PhysicsWorld::setGravity(Vec3 acceleration) {
    backend_->dynamics().setGravity(toBullet(acceleration));
    // Bodies take the world's gravity when they are added; give it to those already in.
    btCollisionObjectArray& objects = backend_->dynamics().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btRigidBody* b = btRigidBody::upcast(objects[i]);
        // Static and kinematic bodies don't fall, and bodies flagged to ignore world gravity keep
        // their own.
        if (b && !b->isStaticOrKinematicObject() && !(b->getFlags() & BT_DISABLE_WORLD_GRAVITY)) {
            b->setGravity(toBullet(acceleration));
            // A sleeping body would otherwise hang where it is until something woke it.
            b->activate();
        }
    }
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                QueryTriggers triggers) {
    Vec3 dir = normalize(direction);
    // A zero direction has no ray to cast. The negated comparison also turns away a NaN distance.
    if (length(dir) == 0 || !(maxDistance > 0)) {
        return std::nullopt;
    }
    // The cap keeps the end point finite even when the caller asks for an infinite distance.
    maxDistance = std::min(maxDistance, kMaxRayDistance);
    backend_->prepareQueries();
    btVector3 from = toBullet(origin);
    btVector3 to = toBullet(origin + dir * maxDistance);
    ClosestHit cb;
    cb.skipTriggers = triggers == QueryTriggers::Ignore;
    backend_->dynamics().rayTest(from, to, cb);
    if (!cb.hasHit()) {
        return std::nullopt;
    }
    ColliderSlot* slot = colliderAt(cb.m_collisionObject, cb.childIndex);
    // A hit on an object with no collider slot ends the query as a miss; nothing behind it is
    // looked for.
    if (!slot) {
        return std::nullopt;
    }
    RaycastHit hit;
    // The fraction runs from 0 at the origin to 1 at the capped distance: 0.25 of 40 m is 10 m.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = normalize(fromBullet(cb.normal));
    hit.collider = slot->collider;
    hit.rigidbody = PhysicsBackend::attachedRigidbody(slot);
    return hit;
}

void PhysicsWorld::setMeshLookup(MeshLookup lookup) {
    backend_->setMeshLookup(std::move(lookup));
}

std::size_t PhysicsWorld::touchingPairs() const {
    return backend_->contacts().touchingPairs();
}

std::size_t PhysicsWorld::candidatePairs() const {
    return static_cast<std::size_t>(
        backend_->dynamics().getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs());
}

void PhysicsWorld::physicsStep(World&, float) {
    // Always the fixed step, whatever the caller passes: golden runs depend on it.
    ++steps_; // counted first: contact callbacks see the number of the step they belong to
    backend_->step(Time::kFixedStep);
}

} // namespace furrow
