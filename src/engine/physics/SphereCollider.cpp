#include "engine/physics/SphereCollider.h"

#include "engine/core/TypeRegistry.h"

namespace furrow {

FURROW_TYPE(SphereCollider) {
    t.base<Collider>();
    t.field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

} // namespace furrow
