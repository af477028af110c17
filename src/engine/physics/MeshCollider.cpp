#include "engine/physics/MeshCollider.h"

#include "engine/core/TypeRegistry.h"

namespace furrow {

FURROW_TYPE(MeshCollider) {
    t.base<Collider>();
    t.field("mesh", &MeshCollider::mesh);
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center;
    s.mesh = triangles_;
    return s;
}

} // namespace furrow
