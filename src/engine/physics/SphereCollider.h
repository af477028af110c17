#pragma once

#include "engine/physics/Collider.h"

namespace furrow {

class SphereCollider : public Collider {
  public:
    // Scaled by the largest axis of the object's scale.
    float radius() const { return radius_; }
    void setRadius(float radius);

    ColliderShape shape() const override;

  private:
    float radius_ = 0.5f;
};

} // namespace furrow
