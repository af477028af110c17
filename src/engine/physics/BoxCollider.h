#pragma once

#include "engine/physics/Collider.h"

namespace furrow {

class BoxCollider : public Collider {
  public:
    // Full edge lengths in the object's local space.
    Vec3 size = Vec3::one();

    ColliderShape shape() const override;
};

} // namespace furrow
