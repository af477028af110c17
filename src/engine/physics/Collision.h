#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace furrow {

class Collider;
class Object;
class Rigidbody;

// One point of a touching pair, in world space.
struct ContactPoint {
    Vec3 point;
    // Points from the other collider towards this one: the way this side is pushed.
    Vec3 normal;
    // Negative while the shapes overlap.
    float separation = 0;
};

// What a behaviour gets with onCollisionEnter/Stay/Exit. The pointers are valid for the call only.
struct Collision {
    Collider* thisCollider = nullptr; // ours: the collider on this object, or on a child of this body
    Collider* collider = nullptr;     // the other side
    Object* object = nullptr;         // the other side's object
    Rigidbody* rigidbody = nullptr;   // the other side's rigid body; null for a static collider
    // Empty on exit.
    std::vector<ContactPoint> contacts;
    // The other side's velocity minus ours, as the pair met (before the step resolved it).
    Vec3 relativeVelocity;
};

} // namespace furrow
