/*
 * Holds shared triangles and describes them to the physics world as a mesh shape.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/TypeRegistry.h"

namespace furrow {

FURROW_TYPE(MeshCollider) {
    t.base<Collider>();
    t.field("mesh", &MeshCollider::mesh);
}

void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> triangles) {
    // Compares pointers, not triangles, so pass a new mesh object to signal a change.
    if (triangles != triangles_) {
        triangles_ = std::move(triangles);
        changed();
    }
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center();
    s.mesh = triangles_;
    return s;
}

} // namespace furrow
