#pragma once

#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>
#include <vector>

class btCollisionWorld;

namespace furrow {

struct ColliderSlot;

// Turns Bullet's contact manifolds into touching collider pairs each step, compares them with the
// step before and sends enter, stay and exit to behaviours. A solid pair that touches (within
// kContactOffset) goes on touching, however the solver jitters, until the bodies have really
// separated: no two points of theirs within kReleaseDistance. Until then it stays, with no contact
// points in the steps the solver has pushed it a little apart. Pairs are kept sorted by the
// colliders' order keys, so the events of a step always come in the same order: exits, then
// enters, then stays, each by key.
class ContactTracker {
  public:
    void gather(btCollisionWorld& world);
    void dispatch();
    // A collider left the world: its pairs end without exit events.
    void forget(std::uint32_t serial);

    std::size_t touchingPairs() const { return previous_.size(); }

    static constexpr float kReleaseDistance = 0.05f;

  private:
    enum class Phase { Enter, Stay, Exit };
    struct Touch {
        std::uint32_t a = 0, b = 0; // order keys, a < b
        ColliderSlot* sa = nullptr;
        ColliderSlot* sb = nullptr;
        bool trigger = false;
        std::uint32_t firstPoint = 0, pointCount = 0; // into points_, normals facing a
    };
    // The points of one collider pair from one manifold (usually a pair's only manifold).
    struct Candidate {
        std::uint32_t a, b;
        ColliderSlot* sa;
        ColliderSlot* sb;
        std::uint32_t firstPoint, pointCount; // into rawPoints_; none for a trigger pair
        std::uint32_t order;                  // of gathering
        float nearest;                        // the smallest separation of its points
        bool trigger;
    };
    struct Event {
        Phase phase = Phase::Stay;
        Touch touch;
    };

    void group();
    const Touch* touchedBefore(std::uint32_t a, std::uint32_t b) const;
    // Solid pairs that touched and have no close point now, but whose bodies are still near.
    void keepParting(btCollisionWorld& world);
    static void add(std::vector<Event>& list, Phase phase, const Touch& touch);
    void buildEvents();
    void deliver(const Event& e);
    void deliverSide(const Event& e, ColliderSlot& self, ColliderSlot& other, bool selfIsA);
    bool removedInDispatch(std::uint32_t serial) const;

    std::vector<Candidate> candidates_;
    std::vector<ContactPoint> rawPoints_;
    std::vector<Touch> current_;
    std::vector<Touch> previous_;
    std::vector<ContactPoint> points_;
    std::vector<Event> events_;
    std::vector<Event> enters_;
    std::vector<Event> stays_;
    std::vector<std::uint32_t> removed_;
    bool dispatching_ = false;
    Collision scratch_;
};

} // namespace furrow
