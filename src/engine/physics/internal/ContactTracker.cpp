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

Vec3 velocityOf(const ColliderSlot& s) {
    return s.body ? fromBullet(s.body->velocityBeforeStep) : Vec3{};
}

} // namespace

void ContactTracker::gather(btDispatcher& dispatcher) {
    raw_.clear();
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) {
            continue;
        }
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            ColliderSlot* s0 = colliderAt(o0, pt.m_index0);
            ColliderSlot* s1 = colliderAt(o1, pt.m_index1);
            if (!s0 || !s1 || s0 == s1) {
                continue;
            }
            ContactPoint cp;
            cp.point = fromBullet((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
            cp.separation = pt.getDistance();
            // Bullet's normal points from body 1 towards body 0.
            Vec3 towards0 = fromBullet(pt.m_normalWorldOnB);
            if (s0->serial < s1->serial) {
                cp.normal = towards0;
                raw_.push_back({s0->serial, s1->serial, s0, s1, cp});
            } else {
                cp.normal = -towards0;
                raw_.push_back({s1->serial, s0->serial, s1, s0, cp});
            }
        }
    }
    group();
}

void ContactTracker::group() {
    std::stable_sort(raw_.begin(), raw_.end(),
                     [](const RawPoint& x, const RawPoint& y) { return keyLess(x.a, x.b, y.a, y.b); });
    current_.clear();
    points_.clear();
    for (std::size_t i = 0; i < raw_.size();) {
        std::size_t end = i;
        while (end < raw_.size() && raw_[end].a == raw_[i].a && raw_[end].b == raw_[i].b) {
            ++end;
        }
        const RawPoint& first = raw_[i];
        bool trigger = first.sa->trigger || first.sb->trigger;
        if (qualifies(*first.sa, *first.sb, trigger)) {
            Touch t{first.a, first.b, first.sa, first.sb, trigger, static_cast<std::uint32_t>(points_.size()),
                    0};
            const float limit = trigger ? 0.0f : PhysicsWorld::kContactOffset;
            for (std::size_t k = i; k < end; ++k) {
                if (raw_[k].point.separation <= limit) {
                    if (!trigger) {
                        points_.push_back(raw_[k].point);
                    }
                    ++t.pointCount;
                }
            }
            if (t.pointCount > 0) {
                if (trigger) {
                    t.pointCount = 0;
                }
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
