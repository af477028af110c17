/*
 * Registers colliders and bodies with a Bullet world and drives its fixed step. Adding a component
 * only creates its slot and sets ownersDirty_; sync() later decides where each collider lives,
 * then brings changed colliders and finally the bodies up to date. step() runs sync(), the
 * simulation, the write-back of poses and the contact events in that order, while prepareQueries()
 * is the shorter path for queries between steps. colliders_ and bodies_ own the slots; components,
 * Bullet user pointers and work lists hold raw pointers to them, so removal has to clear those
 * before a slot is freed.
 */
#include "engine/physics/internal/PhysicsBackend.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"

#include <algorithm>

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
        // A custom callback replaces Bullet's own group and mask test, so that test is repeated
        // here. Both directions must agree.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        const BodySlot* b0 = ownerOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const BodySlot* b1 = ownerOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // Equal owners reject a pair only when there is an owner: two objects for which ownerOf()
        // gives null still pass.
        return !b0 || b0 != b1;
    }
};

} // namespace

PhysicsBackend::PhysicsBackend(World& world) : world_(world) {
    // Bullet's pools hold 4,096 touching pairs each (4 MB, all of it touched at start); a level
    // has tens. Pairs beyond these come from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    // Bullet's objects keep raw pointers to the ones they are built from. The members are declared
    // in this order too, so they are destroyed in reverse, dynamics_ first.
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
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
        c->collider->transform().removeWatcher();
        // Colliders go before bodies because unplace() writes into the slot of the body a collider
        // belongs to.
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
    slot->backend = this;
    // Lets queueStaticsBelow() skip the components of unwatched objects. removeCollider() and the
    // destructor take the watcher back.
    collider.transform().addWatcher();
    // Zero means no serial yet, so the first one handed out is 1. A collider that is removed and
    // added again keeps its number.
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
    // toSync_ holds raw pointers, so a queued slot has to leave it before the slot is freed below.
    if (slot->queued) {
        std::erase(toSync_, slot);
    }
    collider.transform().removeWatcher();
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
    // Mass 1, unit inertia and the empty compound are placeholders; rebuild() sets the real ones
    // before it adds the body to the world.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, slot->compound.get(), btVector3(1, 1, 1));
    slot->body = std::make_unique<btRigidBody>(info);
    slot->body->setUserPointer(slot.get());
    slot->body->setUserIndex(kBodyObject);
    slot->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // removeBody() stores the velocities in the same fields, so a body that is removed and added
    // again carries on at its old speed.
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
    // Works on a copy with the slot's own list already empty, so a bodyGone() that touches the
    // list cannot disturb the loop. The btRigidBody still exists, and has not yet left the world,
    // while the attachments are told.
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
    // unplace() erases each collider from slot->colliders, hence the copy. It also clears placed,
    // which makes the next sync() place them again.
    for (ColliderSlot* c : colliders) {
        unplace(*c);
    }
    rigidbody.slot_ = nullptr;
    std::erase_if(bodies_, [slot](const auto& p) { return p.get() == slot; });
    ownersDirty_ = true;
}

// Answers from the last placement, so a new parent set since the last sync() is not seen here. The
// overload below walks the hierarchy instead.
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

void PhysicsBackend::colliderChanged(ColliderSlot& slot) {
    // Only a hint: syncCollider() compares the values, so writing the same setting again causes no
    // rebuild.
    slot.fieldsChanged = true;
    slot.backend->queue(slot);
}

void PhysicsBackend::queue(ColliderSlot& slot) {
    // The flag keeps a slot in toSync_ at most once, however often it moves or changes between
    // syncs.
    if (!slot.queued) {
        slot.queued = true;
        toSync_.push_back(&slot);
    }
}

// Everything under a written transform moved with it; of that, only static colliders need a
// look (colliders of bodies are looked at every step anyway).
void PhysicsBackend::queueStaticsBelow(Object& moved) {
    walk_.assign(1, &moved);
    while (!walk_.empty()) {
        Object* o = walk_.back();
        walk_.pop_back();
        // Unwatched objects hold no registered collider, so their components are not searched, but
        // their children still are.
        if (o->transform().watched()) {
            for (const auto& c : o->components()) {
                if (auto* collider = dynamic_cast<Collider*>(c.get());
                    collider && collider->slot_ && !collider->slot_->body) {
                    queue(*collider->slot_);
                }
            }
        }
        for (const auto& child : o->children()) {
            walk_.push_back(child.get());
        }
    }
}

// --- Keeping in step ----------------------------------------------------------------------------

void PhysicsBackend::sync() {
    // Components came or went. Only colliders that were never placed, or whose nearest body is now
    // a different one, are placed again.
    if (ownersDirty_) {
        ownersDirty_ = false;
        for (auto& slot : colliders_) {
            if (!slot->placed || findOwner(*slot) != slot->body) {
                unplace(*slot);
                place(*slot);
            }
        }
    }
    world_.transformChanges().take([this](Transform& t) { queueStaticsBelow(t.object()); });
    // Swapped out and unflagged before the work starts, so a slot queued again meanwhile lands in
    // the new toSync_ and not in the list being walked.
    scratch_.swap(toSync_);
    for (ColliderSlot* slot : scratch_) {
        slot->queued = false;
    }
    for (ColliderSlot* slot : scratch_) {
        syncCollider(*slot);
    }
    scratch_.clear();
    // A rebuild below changes the body's list, so go over a copy.
    for (auto& body : bodies_) {
        scratch_.insert(scratch_.end(), body->colliders.begin(), body->colliders.end());
    }
    for (ColliderSlot* slot : scratch_) {
        syncCollider(*slot);
    }
    scratch_.clear();
    // Bodies come last: the collider passes above may have set shapeDirty, and one rebuild then
    // covers all those changes.
    for (auto& body : bodies_) {
        syncBody(*body);
    }
}

void PhysicsBackend::step(float seconds) {
    sync();
    // Taken after sync(), which may itself change velocities, and before the solver does.
    for (auto& body : bodies_) {
        body->velocityBeforeStep = body->body->getLinearVelocity();
    }
    // With zero substeps allowed, Bullet advances once by exactly this time and neither
    // accumulates nor interpolates.
    dynamics_->stepSimulation(seconds, 0, seconds);
    // Poses are written before contacts are dispatched, so handlers see objects where this step
    // left them.
    writeBack();
    // Bullet computes its boxes before it moves the bodies, so they lag behind the new poses until
    // refreshed.
    aabbsStale_ = true;
    contacts_.gather(*dynamics_);
    contacts_.dispatch();
}

void PhysicsBackend::prepareQueries() {
    sync();
    if (aabbsStale_) {
        // Covers active objects only; sleeping statics got their box in syncCollider() when they
        // moved. The flag limits this to once per step.
        dynamics_->updateAabbs();
        aabbsStale_ = false;
    }
}

} // namespace furrow
