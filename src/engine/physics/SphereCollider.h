#pragma once

#include "engine/physics/Collider.h"

namespace furrow {

class SphereCollider : public Collider {
  public:
    // Scaled by the largest axis of the object's scale.
    float radius = 0.5f;

    ColliderShape shape() const override;
    bool hasShape(const ColliderShape& built) const override {
        return built.kind == ColliderShape::Kind::Sphere && built.center == center && built.radius == radius;
    }
};

} // namespace furrow
