#pragma once

#include "engine/render/Mat4.h"

namespace furrow {

// The six planes of a view volume, taken from a view-projection matrix.
class Frustum {
  public:
    explicit Frustum(const Mat4& viewProjection);
    // False only when the sphere lies wholly outside one plane.
    bool intersectsSphere(Vec3 center, float radius) const;

  private:
    float planes_[6][4];
};

} // namespace furrow
