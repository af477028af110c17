#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

#include <memory>

namespace furrow {

// A static triangle mesh (ground, buildings). It never moves with a rigid body: under one it is
// reported and left out. The triangles come from setMesh(), or from the mesh asset named in
// `mesh`, looked up through PhysicsWorld::setMeshLookup().
class MeshCollider : public Collider {
  public:
    // Read when the collider is placed (enabled).
    MeshName mesh;

    void setMesh(std::shared_ptr<const TriangleMesh> triangles);
    const std::shared_ptr<const TriangleMesh>& triangles() const { return triangles_; }

    ColliderShape shape() const override;

  private:
    std::shared_ptr<const TriangleMesh> triangles_;
};

} // namespace furrow
