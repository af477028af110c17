#include "engine/physics/internal/ContactTracker.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Slots.h"

#include <algorithm>

namespace furrow {

namespace {

bool keyLess(std::uint32_t a1, std::uint32_t b1, std::uint32_t a2, std::uint32_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

// A trigger pair needs a rigid body on one side (kinematic counts); a collision pair needs a
// dynamic one. The broadphase groups already keep most other pairs apart.
bool qualifies(const ColliderSlot& a, const ColliderSlot& b, bool trigger) {
    if (a.body && a.body == b.body) {
        return false;
    }
    if (trigger) {
        return a.body || b.body;
    }
    auto dynamic = [](const BodySlot* s) {
        return s && !s->applied.kinematic;
    };
    return dynamic(a.body) || dynamic(b.body);
}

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
    return s.body && s.childIndex >= 0 ? s.body->body.get() : s.object.get();
}

Vec3 velocityOf(const ColliderSlot& s) {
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
        ContactPoint point;
        bool taken;
    };
    Local local[MANIFOLD_CACHE_SIZE];
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        int found = 0;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            ColliderSlot* s0 = colliderAt(o0, pt.m_index0);
            ColliderSlot* s1 = colliderAt(o1, pt.m_index1);
            if (!s0 || !s1 || s0 == s1) {
                continue;
            }
            ContactPoint cp;
            cp.separation = pt.getDistance();
            bool flip = s0->serial > s1->serial;
            if (!s0->trigger && !s1->trigger) { // trigger pairs only need the separation
                cp.point = fromBullet((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
                // Bullet's normal points from body 1 towards body 0; ours towards the lower key.
                cp.normal = fromBullet(flip ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
            }
            if (flip) {
                std::swap(s0, s1);
            }
            local[found++] = {s0, s1, cp, false};
        }
        // A compound's manifold may mix pairs (several children); keep each pair's points together.
        for (int a = 0; a < found; ++a) {
            if (local[a].taken) {
                continue;
            }
            Candidate c{local[a].s0->serial,
                        local[a].s1->serial,
                        local[a].s0,
                        local[a].s1,
                        static_cast<std::uint32_t>(rawPoints_.size()),
                        0};
            for (int b = a; b < found; ++b) {
                if (!local[b].taken && local[b].s0 == c.sa && local[b].s1 == c.sb) {
                    local[b].taken = true;
                    rawPoints_.push_back(local[b].point);
                    ++c.pointCount;
                }
            }
            candidates_.push_back(c);
        }
    }
    group();
    keepParting(world);
}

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
        m_closestDistanceThreshold = ContactTracker::kReleaseDistance;
    }
    btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const ColliderSlot* s0 = colliderAt(w0->getCollisionObject(), pt.m_index0);
        const ColliderSlot* s1 = colliderAt(w1->getCollisionObject(), pt.m_index1);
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
    const std::size_t touching = current_.size();
    std::size_t c = 0;
    for (const Touch& before : previous_) {
        if (before.trigger) {
            continue;
        }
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
        parting.pointCount = 0;
        current_.push_back(parting);
    }
    if (current_.size() > touching) {
        std::inplace_merge(current_.begin(), current_.begin() + static_cast<std::ptrdiff_t>(touching),
                           current_.end(),
                           [](const Touch& x, const Touch& y) { return keyLess(x.a, x.b, y.a, y.b); });
    }
}

void ContactTracker::group() {
    std::stable_sort(candidates_.begin(), candidates_.end(),
                     [](const Candidate& x, const Candidate& y) { return keyLess(x.a, x.b, y.a, y.b); });
    current_.clear();
    points_.clear();
    for (std::size_t i = 0; i < candidates_.size();) {
        std::size_t end = i;
        while (end < candidates_.size() && candidates_[end].a == candidates_[i].a &&
               candidates_[end].b == candidates_[i].b) {
            ++end;
        }
        const Candidate& first = candidates_[i];
        bool trigger = first.sa->trigger || first.sb->trigger;
        if (qualifies(*first.sa, *first.sb, trigger)) {
            Touch t{first.a, first.b, first.sa, first.sb, trigger, static_cast<std::uint32_t>(points_.size()),
                    0};
            // A touching solid pair holds on to a wider gap, so the solver's jitter does not part it.
            const float limit = trigger                           ? 0.0f
                                : touchedBefore(first.a, first.b) ? kReleaseDistance
                                                                  : PhysicsWorld::kContactOffset;
            bool touching = false;
            for (std::size_t k = i; k < end; ++k) {
                const Candidate& c = candidates_[k];
                for (std::uint32_t p = c.firstPoint; p < c.firstPoint + c.pointCount; ++p) {
                    if (rawPoints_[p].separation <= limit) {
                        touching = true;
                        if (!trigger) {
                            points_.push_back(rawPoints_[p]);
                            ++t.pointCount;
                        }
                    }
                }
            }
            if (touching) {
                current_.push_back(t);
            }
        }
        i = end;
    }
}

void ContactTracker::buildEvents() {
    events_.clear();
    stays_.clear();
    // Both lists are sorted by key: one merge finds what began, went on and ended.
    std::size_t p = 0, c = 0;
    while (p < previous_.size() || c < current_.size()) {
        bool prevFirst =
            c == current_.size() ||
            (p < previous_.size() && keyLess(previous_[p].a, previous_[p].b, current_[c].a, current_[c].b));
        bool curFirst =
            p == previous_.size() ||
            (c < current_.size() && keyLess(current_[c].a, current_[c].b, previous_[p].a, previous_[p].b));
        if (prevFirst) {
            events_.push_back({Phase::Exit, previous_[p++]});
        } else if (curFirst) {
            enters_.push_back({Phase::Enter, current_[c++]});
        } else {
            // The same pair: a collider that turned into a trigger (or back) starts over.
            if (previous_[p].trigger == current_[c].trigger) {
                stays_.push_back({Phase::Stay, current_[c]});
            } else {
                enters_.push_back({Phase::Enter, current_[c]});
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
    previous_.swap(current_);
    current_.clear();
    dispatching_ = true;
    removed_.clear();
    for (const Event& e : events_) {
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
    if (!removedInDispatch(e.touch.a) && !removedInDispatch(e.touch.b)) {
        deliverSide(e, *e.touch.sb, *e.touch.sa, false);
    }
}

void ContactTracker::deliverSide(const Event& e, ColliderSlot& self, ColliderSlot& other, bool selfIsA) {
    if (e.touch.trigger) {
        Collider& otherCollider = *other.collider;
        forEachRecipient(self, [&](Behaviour& b) {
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
    Collision& c = scratch_;
    c.thisCollider = self.collider;
    c.collider = other.collider;
    c.object = &other.collider->object();
    c.rigidbody = other.body ? other.body->rigidbody : nullptr;
    c.relativeVelocity = velocityOf(other) - velocityOf(self);
    c.contacts.clear();
    if (e.phase != Phase::Exit) {
        for (std::uint32_t i = 0; i < e.touch.pointCount; ++i) {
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

void ContactTracker::forget(std::uint32_t serial) {
    std::erase_if(previous_, [serial](const Touch& t) { return t.a == serial || t.b == serial; });
    if (dispatching_) {
        removed_.push_back(serial);
    }
}

bool ContactTracker::removedInDispatch(std::uint32_t serial) const {
    return !removed_.empty() && std::find(removed_.begin(), removed_.end(), serial) != removed_.end();
}

} // namespace furrow
