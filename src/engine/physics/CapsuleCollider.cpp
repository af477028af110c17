/*
 * Describes a capsule to the physics world by radius, full height and long axis. Each setter
 * reports a change only when the value differs, so writing the same value again causes no rebuild.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/TypeRegistry.h"

namespace furrow {

FURROW_TYPE(CapsuleCollider) {
    t.base<Collider>();
    t.property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius);
    t.property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
    t.property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}

void CapsuleCollider::setRadius(float radius) {
    if (radius != radius_) {
        radius_ = radius;
        changed();
    }
}

void CapsuleCollider::setHeight(float height) {
    if (height != height_) {
        height_ = height;
        changed();
    }
}

// Expects 0, 1 or 2; the value goes into the shape as given.
void CapsuleCollider::setDirection(int axis) {
    if (axis != direction_) {
        direction_ = axis;
        changed();
    }
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center();
    s.radius = radius_;
    s.height = height_;
    s.axis = direction_;
    return s;
}

} // namespace furrow
