/*
 * Turns the manifolds of a Bullet step into a sorted list of touching collider pairs and tells
 * behaviours what changed. gather() collects candidates, group() merges them into current_, and
 * keepParting() adds solid pairs that are still near. dispatch() compares current_ with previous_,
 * swaps them and delivers the events. It needs a fresh gather() each time: with current_ empty,
 * every pair would end. Touches hold raw slot pointers, so a collider that leaves must be reported
 * through forget().
 */
#include "engine/physics/internal/ContactTracker.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Slots.h"

#include <algorithm>
#include <limits>

namespace furrow {

namespace {

// Orders by the first key, then the second: (2, 9) comes before (3, 1), and that before (3, 4).
// The binary search and the merges below rely on the lists being in this order.
bool keyLess(std::uint32_t a1, std::uint32_t b1, std::uint32_t a2, std::uint32_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

// A trigger pair needs a rigid body on one side (kinematic counts); a collision pair needs a
// dynamic one. The broadphase groups already keep most other pairs apart.
bool qualifies(const BodySlot* a, const BodySlot* b, bool trigger) {
    // Two colliders of the same body never make a pair, trigger or not.
    if (a && a == b) {
        return false;
    }
    if (trigger) {
        return a || b;
    }
    auto dynamic = [](const BodySlot* s) {
        return s && !s->applied.kinematic;
    };
    // Two kinematic bodies therefore make no collision pair, though they do make a trigger pair
    // when either collider is a trigger.
    return dynamic(a) || dynamic(b);
}

// What the bookkeeping needs of one side of a contact. For a collider with a Bullet object of
// its own it is read off that object, which the step has just had in hand, rather than off the
// slot (for a field of pieces, a cache miss each).
struct Side {
    std::uint32_t serial = 0;
    bool trigger = false;
    const BodySlot* body = nullptr;
};

Side sideOf(const btCollisionObject* o, const ColliderSlot* slot) {
    // The user index tells the two kinds of object apart. A collider's own object carries its
    // serial and flags, and the slot is read only if the flags say it rides on a body. For other
    // objects the user pointer is the BodySlot, and the rest comes from the slot.
    if (o->getUserIndex() == kColliderObject) {
        const int flags = o->getUserIndex3();
        return {static_cast<std::uint32_t>(o->getUserIndex2()), (flags & kOwnTrigger) != 0,
                (flags & kOwnOnBody) ? slot->body : nullptr};
    }
    return {slot->serial, slot->trigger, static_cast<const BodySlot*>(o->getUserPointer())};
}

// Whether a behaviour on the collider's object or its body's may want to hear of its contacts;
// asked again only when some object's components changed.
bool hasRecipients(ColliderSlot& slot) {
    // Whether a behaviour is enabled is left out of the cached answer, because switching one on or
    // off need not change the version; forEachRecipient() checks that at each call.
    const std::uint64_t now = Object::componentSetVersion();
    if (slot.recipientsSeen != now) {
        slot.recipientsSeen = now;
        slot.hasRecipients = false;
        Object& own = slot.collider->object();
        Object* bodyObject = slot.body ? &slot.body->rigidbody->object() : nullptr;
        for (const Object* o : {&own, bodyObject}) {
            for (std::size_t i = 0; o && i < o->components().size(); ++i) {
                slot.hasRecipients = slot.hasRecipients || o->components()[i]->type().isBehaviour;
            }
        }
    }
    return slot.hasRecipients;
}

// Visits the collider's own object first, then its body's. When both are the same object the
// second entry is null, so that no behaviour is told twice.
template <class Fn>
void forEachRecipient(ColliderSlot& slot, Fn&& fn) {
    Object& own = slot.collider->object();
    Object* bodyObject = slot.body ? &slot.body->rigidbody->object() : nullptr;
    for (Object* o : {&own, bodyObject == &own ? nullptr : bodyObject}) {
        if (!o) {
            continue;
        }
        // By index: a callback may add components.
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            if (c->type().isBehaviour && c->isActiveAndEnabled()) {
                fn(*static_cast<Behaviour*>(c));
            }
        }
    }
}

// The Bullet object a solid collider's contacts are reported on: its body's, or its own.
const btCollisionObject* collisionObjectOf(const ColliderSlot& s) {
    // A child index of zero or more marks a collider that is part of its body's shape.
    return s.body && s.childIndex >= 0 ? s.body->body.get() : s.object.get();
}

Vec3 velocityOf(const ColliderSlot& s) {
    // Callbacks run after the solver has changed the velocities, so the stored value is used to
    // give the speed of approach. A collider without a body counts as still.
    return s.body ? fromBullet(s.body->velocityBeforeStep) : Vec3{};
}

} // namespace

void ContactTracker::gather(btCollisionWorld& world) {
    btDispatcher& dispatcher = *world.getDispatcher();
    candidates_.clear();
    rawPoints_.clear();
    struct Local {
        ColliderSlot* s0;
        ColliderSlot* s1;
        int point; // in the manifold
        bool taken;
    };
    // MANIFOLD_CACHE_SIZE is the most points a Bullet manifold holds, so found cannot run past the
    // end.
    Local local[MANIFOLD_CACHE_SIZE];
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int contacts = m->getNumContacts();
        if (contacts == 0) {
            continue;
        }
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        int found = 0;
        for (int p = 0; p < contacts; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            ColliderSlot* s0 = colliderAt(o0, pt.m_index0);
            ColliderSlot* s1 = colliderAt(o1, pt.m_index1);
            if (s0 && s1 && s0 != s1) {
                local[found++] = {s0, s1, p, false};
            }
        }
        // A compound's manifold may mix pairs (several children); keep each pair's points together.
        for (int a = 0; a < found; ++a) {
            if (local[a].taken) {
                continue;
            }
            const Side x = sideOf(o0, local[a].s0);
            const Side y = sideOf(o1, local[a].s1);
            const bool trigger = x.trigger || y.trigger;
            // The lower serial becomes a, so a pair has one identity whichever way Bullet lists
            // it. Serials 7 and 3 give a = 3 and b = 7, with the slots swapped and the normal
            // turned to match.
            const bool flip = x.serial > y.serial;
            const bool counts = qualifies(x.body, y.body, trigger);
            // Filled where it lies: a copy from the stack would wait on the stores just made.
            Candidate& c = candidates_.emplace_back();
            c.a = flip ? y.serial : x.serial;
            c.b = flip ? x.serial : y.serial;
            c.sa = flip ? local[a].s1 : local[a].s0;
            c.sb = flip ? local[a].s0 : local[a].s1;
            c.firstPoint = static_cast<std::uint32_t>(rawPoints_.size());
            c.pointCount = 0;
            // Numbers start at 1. One given to a candidate that is popped below is used again,
            // which still leaves the kept ones in ascending order.
            c.order = static_cast<std::uint32_t>(candidates_.size());
            c.nearest = std::numeric_limits<float>::infinity();
            c.trigger = trigger;
            // Starts at a itself, so each candidate takes at least one point. Points of pairs P,
            // Q, P make two candidates: the first takes points 0 and 2, the second point 1.
            for (int b = a; b < found; ++b) {
                if (local[b].taken || local[b].s0 != local[a].s0 || local[b].s1 != local[a].s1) {
                    continue;
                }
                local[b].taken = true;
                // The points of a pair that does not count are still marked as taken, or the outer
                // loop would pick them up again.
                if (!counts) {
                    continue;
                }
                const btManifoldPoint& pt = m->getContactPoint(local[b].point);
                // Done before the trigger check, because nearest is all that group() has to judge
                // a trigger pair by.
                c.nearest = std::min(c.nearest, static_cast<float>(pt.getDistance()));
                if (trigger) {
                    continue; // a trigger pair only needs to know whether it overlaps
                }
                ContactPoint cp;
                cp.separation = pt.getDistance();
                // Halfway between the two surfaces, so neither collider's side is favoured.
                cp.point = fromBullet((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
                // Bullet's normal points from body 1 towards body 0; ours towards the lower key.
                cp.normal = fromBullet(flip ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
                rawPoints_.push_back(cp);
                ++c.pointCount;
            }
            if (!counts) {
                candidates_.pop_back();
            }
        }
    }
    // The order matters: keepParting() walks current_ by key and looks for pairs that group() left
    // out.
    group();
    keepParting(world);
}

// Needs previous_ sorted by key, which the swap in dispatch() and the erasing in forget() both
// preserve. The search stops at the first entry not below the key, so equality is still tested.
const ContactTracker::Touch* ContactTracker::touchedBefore(std::uint32_t a, std::uint32_t b) const {
    auto it = std::lower_bound(previous_.begin(), previous_.end(), std::pair{a, b},
                               [](const Touch& t, const std::pair<std::uint32_t, std::uint32_t>& k) {
                                   return keyLess(t.a, t.b, k.first, k.second);
                               });
    return it != previous_.end() && it->a == a && it->b == b ? &*it : nullptr;
}

namespace {

// Whether two colliders come within kReleaseDistance of each other, by Bullet's closest points.
struct NearTest final : btCollisionWorld::ContactResultCallback {
    NearTest(const ColliderSlot* a, const ColliderSlot* b) : a(a), b(b) {
        // Makes Bullet report points across a gap of up to this width, not just those in contact.
        m_closestDistanceThreshold = ContactTracker::kReleaseDistance;
    }
    btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const ColliderSlot* s0 = colliderAt(w0->getCollisionObject(), pt.m_index0);
        const ColliderSlot* s1 = colliderAt(w1->getCollisionObject(), pt.m_index1);
        // The objects may come in either order. Matching the slots matters for a body with several
        // colliders, where a different child may be the near one.
        if (((s0 == a && s1 == b) || (s0 == b && s1 == a)) &&
            pt.getDistance() <= ContactTracker::kReleaseDistance) {
            near = true;
        }
        return 0;
    }
    const ColliderSlot* a;
    const ColliderSlot* b;
    bool near = false;
};

} // namespace

void ContactTracker::keepParting(btCollisionWorld& world) {
    // Only this many entries are sorted; pairs appended below lie beyond it and must stay out of
    // the search.
    const std::size_t touching = current_.size();
    std::size_t c = 0;
    for (const Touch& before : previous_) {
        // Trigger pairs get no such grace: they end as soon as group() finds no overlap.
        if (before.trigger) {
            continue;
        }
        // Both lists are sorted, so c only ever moves forward.
        while (c < touching && keyLess(current_[c].a, current_[c].b, before.a, before.b)) {
            ++c;
        }
        if (c < touching && current_[c].a == before.a && current_[c].b == before.b) {
            continue; // still touching
        }
        const btCollisionObject* x = collisionObjectOf(*before.sa);
        const btCollisionObject* y = collisionObjectOf(*before.sb);
        if (!x || !y) {
            continue;
        }
        NearTest test(before.sa, before.sb);
        world.contactPairTest(const_cast<btCollisionObject*>(x), const_cast<btCollisionObject*>(y), test);
        if (!test.near) {
            continue; // really apart: the pair ends this step
        }
        Touch parting = before;
        parting.firstPoint = static_cast<std::uint32_t>(points_.size());
        // The copied touch refers to points of the step before, so its range is emptied; the pair
        // goes on as a stay without contacts.
        parting.pointCount = 0;
        current_.push_back(parting);
    }
    // The appended pairs follow previous_ and so are sorted among themselves. Merging the two
    // runs, say (1,2), (5,6) and (3,4), restores the order that buildEvents() needs.
    if (current_.size() > touching) {
        std::inplace_merge(current_.begin(), current_.begin() + static_cast<std::ptrdiff_t>(touching),
                           current_.end(),
                           [](const Touch& x, const Touch& y) { return keyLess(x.a, x.b, y.a, y.b); });
    }
}

void ContactTracker::group() {
    // In gathering order within a pair, so its points keep Bullet's order.
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& x, const Candidate& y) {
        return x.a != y.a ? x.a < y.a : x.b != y.b ? x.b < y.b : x.order < y.order;
    });
    current_.clear();
    points_.clear();
    for (std::size_t i = 0; i < candidates_.size();) {
        std::size_t end = i;
        while (end < candidates_.size() && candidates_[end].a == candidates_[i].a &&
               candidates_[end].b == candidates_[i].b) {
            ++end;
        }
        const Candidate& first = candidates_[i];
        const bool trigger = first.trigger;
        Touch& t = current_.emplace_back();
        t.a = first.a;
        t.b = first.b;
        t.sa = first.sa;
        t.sb = first.sb;
        t.trigger = trigger;
        t.firstPoint = static_cast<std::uint32_t>(points_.size());
        t.pointCount = 0;
        // A touching solid pair holds on to a wider gap, so the solver's jitter does not part it.
        const float limit = trigger                           ? 0.0f
                            : touchedBefore(first.a, first.b) ? kReleaseDistance
                                                              : PhysicsWorld::kContactOffset;
        bool touching = false;
        for (std::size_t k = i; k < end; ++k) {
            const Candidate& c = candidates_[k];
            // A solid pair that touched before, now 0.03 apart, is within the release distance of
            // 0.05 and goes on. At 0.06 it is left out here, and keepParting() has the last word.
            touching = touching || c.nearest <= limit;
            for (std::uint32_t p = c.firstPoint; p < c.firstPoint + c.pointCount; ++p) {
                // Points are judged one by one: with a limit of 0.05, gaps of 0.01 and 0.08 leave
                // a touching pair with one point.
                if (rawPoints_[p].separation <= limit) {
                    points_.push_back(rawPoints_[p]);
                    ++t.pointCount;
                }
            }
        }
        // Nothing needs removing from points_: if even the nearest point is beyond the limit, none
        // was copied.
        if (!touching) {
            current_.pop_back();
        }
        i = end;
    }
}

void ContactTracker::add(std::vector<Event>& list, Phase phase, const Touch& touch) {
    Event& e = list.emplace_back();
    e.phase = phase;
    e.touch = touch;
}

void ContactTracker::buildEvents() {
    events_.clear();
    stays_.clear();
    // Both lists are sorted by key: one merge finds what began, went on and ended.
    std::size_t p = 0, c = 0;
    while (p < previous_.size() || c < current_.size()) {
        // A list that has run out counts as having the larger key. Previous (1,2), (3,4) against
        // current (3,4), (5,6) gives an exit for (1,2), a stay for (3,4) and an enter for (5,6).
        bool prevFirst =
            c == current_.size() ||
            (p < previous_.size() && keyLess(previous_[p].a, previous_[p].b, current_[c].a, current_[c].b));
        bool curFirst =
            p == previous_.size() ||
            (c < current_.size() && keyLess(current_[c].a, current_[c].b, previous_[p].a, previous_[p].b));
        if (prevFirst) {
            // Exits go straight into events_, while enters and stays wait in their own lists; that
            // puts the exits first.
            add(events_, Phase::Exit, previous_[p++]);
        } else if (curFirst) {
            add(enters_, Phase::Enter, current_[c++]);
        } else {
            // The same pair: a collider that turned into a trigger (or back) starts over.
            if (previous_[p].trigger == current_[c].trigger) {
                add(stays_, Phase::Stay, current_[c]);
            } else {
                // Only the enter of the new kind is sent; the old kind gets no exit.
                add(enters_, Phase::Enter, current_[c]);
            }
            ++p;
            ++c;
        }
    }
    events_.insert(events_.end(), enters_.begin(), enters_.end());
    events_.insert(events_.end(), stays_.begin(), stays_.end());
    enters_.clear();
    stays_.clear();
}

void ContactTracker::dispatch() {
    buildEvents();
    // Must follow buildEvents(), which needs both lists as they were. From here previous_ holds
    // this step's pairs, so a forget() made by a callback takes them out of the next comparison.
    // The events hold copies of the touches and are not disturbed by that.
    previous_.swap(current_);
    current_.clear();
    dispatching_ = true;
    removed_.clear();
    for (const Event& e : events_) {
        // Compares the keys stored in the event, so the slot pointers of a collider that has left
        // are not followed.
        if (removedInDispatch(e.touch.a) || removedInDispatch(e.touch.b)) {
            continue;
        }
        deliver(e);
    }
    dispatching_ = false;
    removed_.clear();
}

void ContactTracker::deliver(const Event& e) {
    deliverSide(e, *e.touch.sa, *e.touch.sb, true);
    // Asked again because a callback on the first side may have removed either collider.
    if (!removedInDispatch(e.touch.a) && !removedInDispatch(e.touch.b)) {
        deliverSide(e, *e.touch.sb, *e.touch.sa, false);
    }
}

void ContactTracker::deliverSide(const Event& e, ColliderSlot& self, ColliderSlot& other, bool selfIsA) {
    if (!hasRecipients(self)) {
        return; // a piece of a field: nothing on it listens
    }
    if (e.touch.trigger) {
        Collider& otherCollider = *other.collider;
        forEachRecipient(self, [&](Behaviour& b) {
            // Asked before each behaviour, as the one before it may have removed a collider.
            if (removedInDispatch(e.touch.a) || removedInDispatch(e.touch.b)) {
                return;
            }
            switch (e.phase) {
            case Phase::Enter:
                b.onTriggerEnter(otherCollider);
                break;
            case Phase::Stay:
                b.onTriggerStay(otherCollider);
                break;
            case Phase::Exit:
                b.onTriggerExit(otherCollider);
                break;
            }
        });
        return;
    }
    // One object is reused for every delivery, so a callback that wants to keep the contacts must
    // copy them.
    Collision& c = scratch_;
    c.thisCollider = self.collider;
    c.collider = other.collider;
    c.object = &other.collider->object();
    c.rigidbody = other.body ? other.body->rigidbody : nullptr;
    // The other's motion as seen from self, so the two sides get opposite signs: self at (1, 0, 0)
    // and other at (-2, 0, 0) gives (-3, 0, 0), and the other side is told (3, 0, 0).
    c.relativeVelocity = velocityOf(other) - velocityOf(self);
    c.contacts.clear();
    // An exit's touch comes from the step before, and group() has refilled points_ since, so its
    // range must not be read.
    if (e.phase != Phase::Exit) {
        for (std::uint32_t i = 0; i < e.touch.pointCount; ++i) {
            // A copy, so that turning the normal for b leaves the shared point right for later
            // use.
            ContactPoint cp = points_[e.touch.firstPoint + i];
            if (!selfIsA) {
                cp.normal = -cp.normal;
            }
            c.contacts.push_back(cp);
        }
    }
    forEachRecipient(self, [&](Behaviour& b) {
        if (removedInDispatch(e.touch.a) || removedInDispatch(e.touch.b)) {
            return;
        }
        switch (e.phase) {
        case Phase::Enter:
            b.onCollisionEnter(c);
            break;
        case Phase::Stay:
            b.onCollisionStay(c);
            break;
        case Phase::Exit:
            b.onCollisionExit(c);
            break;
        }
    });
}

// Erasing from previous_ is what prevents an exit event at the next step. current_ is not
// searched; outside the span from gather() to the swap in dispatch() it is empty.
void ContactTracker::forget(std::uint32_t serial) {
    std::erase_if(previous_, [serial](const Touch& t) { return t.a == serial || t.b == serial; });
    if (dispatching_) {
        // The events already built still name this collider, and the noted serial makes dispatch()
        // pass over them.
        removed_.push_back(serial);
    }
}

bool ContactTracker::removedInDispatch(std::uint32_t serial) const {
    return !removed_.empty() && std::find(removed_.begin(), removed_.end(), serial) != removed_.end();
}

} // namespace furrow
