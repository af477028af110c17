#pragma once

#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <string>

namespace furrow {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles; // kept alive for mesh shapes
    std::string problem;                       // why there is no shape
};

// Makes the Bullet shape for a collider at a given object scale (the scale is baked in).
BuiltShape buildShape(const ColliderShape& wanted, Vec3 scale);

// The shape's centre offset in object space, scaled.
inline Vec3 scaledCenter(const ColliderShape& wanted, Vec3 scale) {
    return furrow::scale(wanted.center, scale);
}

} // namespace furrow
