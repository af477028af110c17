#include "engine/physics/BoxCollider.h"

#include "engine/core/TypeRegistry.h"

namespace furrow {

FURROW_TYPE(BoxCollider) {
    t.base<Collider>();
    t.field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

} // namespace furrow
