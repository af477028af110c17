/*
 * Passes a box's edge lengths and centre to the physics world as a shape description; setting an
 * equal size is ignored, so it causes no rebuild.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/TypeRegistry.h"

namespace furrow {

FURROW_TYPE(BoxCollider) {
    t.base<Collider>();
    t.property("size", &BoxCollider::size, &BoxCollider::setSize);
}

void BoxCollider::setSize(Vec3 size) {
    if (!(size == size_)) {
        size_ = size;
        changed();
    }
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center();
    s.size = size_;
    return s;
}

} // namespace furrow
