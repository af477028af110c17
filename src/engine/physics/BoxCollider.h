#pragma once

#include "engine/physics/Collider.h"

namespace furrow {

class BoxCollider : public Collider {
  public:
    // Full edge lengths in the object's local space.
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);

    ColliderShape shape() const override;

  private:
    Vec3 size_ = Vec3::one();
};

} // namespace furrow
