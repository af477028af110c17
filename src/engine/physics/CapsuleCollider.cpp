#include "engine/physics/CapsuleCollider.h"

#include "engine/core/TypeRegistry.h"

namespace furrow {

FURROW_TYPE(CapsuleCollider) {
    t.base<Collider>();
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.axis = direction;
    return s;
}

} // namespace furrow
