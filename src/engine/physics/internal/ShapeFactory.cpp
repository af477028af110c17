/*
 * Turns a collider's description and world scale into a Bullet shape with the scale already
 * applied. buildShape() rejects values that are not finite, then hands over to one builder per
 * kind. A failure comes back as a null shape with a text that completes a log message, and a mesh
 * also returns the triangle storage its shape points into.
 */
#include "engine/physics/internal/ShapeFactory.h"

#include "engine/physics/TriangleMesh.h"
#include "engine/physics/internal/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <algorithm>
#include <cmath>

namespace furrow {

namespace {

constexpr float kMinExtent = 0.001f;
constexpr float kDefaultMargin = 0.04f;

Vec3 absolute(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

BuiltShape box(const ColliderShape& wanted, Vec3 scale) {
    // The parameter hides the function of the same name, hence the qualifier. Signs are dropped,
    // so a mirrored object gets the same box.
    Vec3 half = furrow::scale(absolute(wanted.size), absolute(scale)) * 0.5f;
    half = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)};
    auto shape = std::make_unique<btBoxShape>(toBullet(half));
    // The margin sits inside the box; thin boxes (field pieces) need a thinner one.
    float smallest = std::min({half.x, half.y, half.z});
    // For a size of (2, 0.02, 1) the smallest half extent is 0.01 and the margin becomes 0.005
    // instead of 0.04.
    shape->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
    return {std::move(shape), nullptr, {}};
}

BuiltShape sphere(const ColliderShape& wanted, Vec3 scale) {
    Vec3 s = absolute(scale);
    // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 2, -3)
    // gives 1.5.
    float r = std::abs(wanted.radius) * std::max({s.x, s.y, s.z});
    return {std::make_unique<btSphereShape>(std::max(r, kMinExtent)), nullptr, {}};
}

BuiltShape capsule(const ColliderShape& wanted, Vec3 scale) {
    if (wanted.axis < 0 || wanted.axis > 2) {
        return {nullptr, nullptr,
                "capsule direction must be 0 (x), 1 (y) or 2 (z), not " + std::to_string(wanted.axis)};
    }
    Vec3 s = absolute(scale);
    float along = wanted.axis == 0 ? s.x : wanted.axis == 1 ? s.y : s.z;
    float across = wanted.axis == 0   ? std::max(s.y, s.z)
                   : wanted.axis == 1 ? std::max(s.x, s.z)
                                      : std::max(s.x, s.y);
    float r = std::max(std::abs(wanted.radius) * across, kMinExtent);
    // The height includes both caps, while Bullet wants only the part between them. Radius 0.5 and
    // height 2 leave 1; a height of 0.8 would give -0.2, which is raised to 0 and leaves a sphere.
    float cylinder = std::max(std::abs(wanted.height) * along - 2.0f * r, 0.0f);
    std::unique_ptr<btCollisionShape> shape;
    switch (wanted.axis) {
    case 0:
        shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        break;
    case 1:
        shape = std::make_unique<btCapsuleShape>(r, cylinder);
        break;
    default:
        shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        break;
    }
    return {std::move(shape), nullptr, {}};
}

BuiltShape mesh(const ColliderShape& wanted, Vec3 scale) {
    if (!wanted.mesh) {
        return {nullptr, nullptr, "it has no triangles (set a mesh)"};
    }
    if (std::string why = wanted.mesh->problem(); !why.empty()) {
        return {nullptr, nullptr, "its mesh cannot be used: " + why};
    }
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    const auto& v = wanted.mesh->vertices;
    const auto& idx = wanted.mesh->indices;
    // Steps through whole triples, so one or two left-over indices are ignored. The scale keeps
    // its sign here, so a negative one mirrors the mesh.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        triangles->addTriangle(toBullet(furrow::scale(v[idx[i]], scale)),
                               toBullet(furrow::scale(v[idx[i + 1]], scale)),
                               toBullet(furrow::scale(v[idx[i + 2]], scale)), false);
    }
    // The shape refers to the triangles without owning them, so both are returned and the caller
    // must keep them together.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    return {std::move(shape), std::move(triangles), {}};
}

} // namespace

BuiltShape buildShape(const ColliderShape& wanted, Vec3 scale) {
    // The centre plays no part in the shape, but it goes into the pose, where NaN would spread
    // into Bullet's transforms.
    if (!finite(wanted.center) || !finite(wanted.size) || !std::isfinite(wanted.radius) ||
        !std::isfinite(wanted.height) || !finite(scale)) {
        return {nullptr, nullptr, "its size, centre or scale is not a finite number"};
    }
    switch (wanted.kind) {
    case ColliderShape::Kind::Box:
        return box(wanted, scale);
    case ColliderShape::Kind::Sphere:
        return sphere(wanted, scale);
    case ColliderShape::Kind::Capsule:
        return capsule(wanted, scale);
    case ColliderShape::Kind::Mesh:
        return mesh(wanted, scale);
    }
    return {nullptr, nullptr, "unknown shape"};
}

} // namespace furrow
