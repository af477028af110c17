#pragma once

#include "engine/physics/Collider.h"

namespace furrow {

class BoxCollider : public Collider {
  public:
    // Full edge lengths in the object's local space.
    Vec3 size = Vec3::one();

    ColliderShape shape() const override;
    bool hasShape(const ColliderShape& built) const override {
        return built.kind == ColliderShape::Kind::Box && built.center == center && built.size == size;
    }
};

} // namespace furrow
