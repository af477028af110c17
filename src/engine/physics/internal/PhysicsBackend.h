#pragma once

#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/Slots.h"

#include <btBulletDynamicsCommon.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

class Collider;
class Object;
class Rigidbody;
class World;
struct TriangleMesh;

// The Bullet side of the physics world: one btDiscreteDynamicsWorld, a slot per registered
// collider and body, and the bookkeeping that keeps them in step with the components.
//
// Components register and unregister at once (onEnable / onDisable). Where a collider lives (a
// compound child of a body, its own static object, or a trigger riding on a body) is decided
// lazily in sync(), so enabling a body and its colliders in any order builds the body once.
class PhysicsBackend {
  public:
    using MeshLookup = std::function<std::shared_ptr<const TriangleMesh>(const std::string&)>;

    explicit PhysicsBackend(World& world);
    ~PhysicsBackend();
    PhysicsBackend(const PhysicsBackend&) = delete;
    PhysicsBackend& operator=(const PhysicsBackend&) = delete;

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& rigidbody);
    void removeBody(Rigidbody& rigidbody);

    // Brings Bullet in line with the components: placement, shapes, settings, moved transforms.
    void sync();
    // One fixed step: sync, simulate, write poses back, contact events.
    void step(float seconds);
    // Before a query between steps: sync and fresh bounding boxes.
    void prepareQueries();

    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    const ContactTracker& contacts() const { return contacts_; }
    void setMeshLookup(MeshLookup lookup) { meshLookup_ = std::move(lookup); }
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }

    static Rigidbody* attachedRigidbody(const ColliderSlot* slot);
    // The nearest enabled body above the collider, also before the next step has placed it.
    static Rigidbody* attachedRigidbody(const Collider& collider);
    static btRigidBody* bodyOf(const Rigidbody& rigidbody);
    static BodySlot* slotOf(const Rigidbody& rigidbody);
    // A collider's settings were written (its setters call this).
    static void colliderChanged(ColliderSlot& slot);

  private:
    static BodySlot* findOwner(const ColliderSlot& slot);
    void place(ColliderSlot& slot);
    void unplace(ColliderSlot& slot);
    bool ensureShape(ColliderSlot& slot, const ColliderShape& wanted, Vec3 scale);
    void addOwnObject(ColliderSlot& slot, const btTransform& pose);
    btTransform localPose(const ColliderSlot& slot, const BodySlot& body) const;
    btTransform staticPose(const ColliderSlot& slot) const;
    btTransform bodyPoseFromObject(const BodySlot& body) const;
    void syncCollider(ColliderSlot& slot);
    void queue(ColliderSlot& slot);
    void queueStaticsBelow(Object& moved);
    void syncBody(BodySlot& body);
    void applySettings(BodySlot& body);
    void rebuild(BodySlot& body);
    void writeBack();
    void report(bool& once, const std::string& message);

    World& world_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::vector<std::unique_ptr<ColliderSlot>> colliders_; // in registration order
    std::vector<std::unique_ptr<BodySlot>> bodies_;        // in registration order
    // Static colliders are looked at only when they moved or their settings changed; colliders
    // of bodies every step (a vehicle's parts move with it and against it).
    std::vector<ColliderSlot*> toSync_;
    std::vector<ColliderSlot*> scratch_;
    std::vector<Object*> walk_;
    std::uint32_t nextSerial_ = 0;
    bool ownersDirty_ = false;
    bool aabbsStale_ = false;
    ContactTracker contacts_;
    MeshLookup meshLookup_;
};

} // namespace furrow
