/*
 * Registers a sphere collider's radius as a property and describes the sphere as a ColliderShape
 * built from its current centre and radius.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/TypeRegistry.h"

namespace furrow {

FURROW_TYPE(SphereCollider) {
    t.base<Collider>();
    t.property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

void SphereCollider::setRadius(float radius) {
    // Writing an equal radius does not call changed().
    if (radius != radius_) {
        radius_ = radius;
        changed();
    }
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center();
    s.radius = radius_;
    return s;
}

} // namespace furrow
