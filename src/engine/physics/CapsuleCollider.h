#pragma once

#include "engine/physics/Collider.h"

namespace furrow {

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    // End to end, caps included; never less than the diameter.
    float height = 2.0f;
    // The long axis: 0 x, 1 y, 2 z.
    int direction = 1;

    ColliderShape shape() const override;
    bool hasShape(const ColliderShape& built) const override {
        return built.kind == ColliderShape::Kind::Capsule && built.center == center &&
               built.radius == radius && built.height == height && built.axis == direction;
    }
};

} // namespace furrow
