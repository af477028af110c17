#pragma once

#include "engine/core/Math.h"

namespace furrow {

// A column-major 4x4 matrix, laid out as GL reads it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 identity() { return {}; }
    // Translation * rotation * scale.
    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
    // Camera space from world space for a camera at `position` looking along rotation * forward.
    static Mat4 view(Vec3 position, Quat rotation);
    // Camera space is y up, z forward (left-handed); clip depth runs -1 at near to 1 at far.
    static Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    // A box of camera space (x and y within half width / height, z from near to far) to clip space.
    static Mat4 orthographic(float halfWidth, float halfHeight, float nearClip, float farClip);
    // Pixels to clip space with the origin at the bottom left, y up.
    static Mat4 pixels(float width, float height);

    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    // x, y, z, w of the product with (p, 1).
    void transform(Vec3 p, float out[4]) const;
};

} // namespace furrow
