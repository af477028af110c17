/*
 * Builds the matrices that take a point from object space through camera space to clip space, and
 * multiplies and applies them. Each builder starts from the identity a default Mat4 holds and
 * writes only some cells, so the untouched ones count too. Points are columns: in a * b, b acts
 * first.
 */
#include "engine/render/Mat4.h"

#include <cmath>

namespace furrow {

Mat4 Mat4::trs(Vec3 position, Quat rotation, Vec3 scale) {
    Vec3 axes[3] = {rotation * Vec3::right() * scale.x, rotation * Vec3::up() * scale.y,
                    rotation * Vec3::forward() * scale.z};
    Mat4 r;
    // Column c is where unit axis c lands, so scale acts before rotation.
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = axes[c].x;
        r.at(1, c) = axes[c].y;
        r.at(2, c) = axes[c].z;
    }
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = position.z;
    return r;
}

Mat4 Mat4::view(Vec3 position, Quat rotation) {
    // The inverse of a rigid motion: transposed rotation, rotated negative translation.
    Vec3 axes[3] = {rotation * Vec3::right(), rotation * Vec3::up(), rotation * Vec3::forward()};
    Mat4 r;
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) = axes[row].x;
        r.at(row, 1) = axes[row].y;
        r.at(row, 2) = axes[row].z;
        r.at(row, 3) = -dot(axes[row], position);
    }
    return r;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
    float f = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
    Mat4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    r.at(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    // w becomes the camera-space z, so dividing by it shrinks distant things. With near 1 and far
    // 3, depth is (2z - 3) / z: -1 at z = 1 and 1 at z = 3.
    r.at(3, 2) = 1.0f;
    // Clears the identity's 1, which would otherwise add to w.
    r.at(3, 3) = 0.0f;
    return r;
}

Mat4 Mat4::orthographic(float halfWidth, float halfHeight, float nearClip, float farClip) {
    Mat4 r;
    r.at(0, 0) = 1.0f / halfWidth;
    r.at(1, 1) = 1.0f / halfHeight;
    r.at(2, 2) = 2.0f / (farClip - nearClip);
    // Near 1 and far 3 give z - 2, so -1 to 1 with w left at 1.
    r.at(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return r;
}

Mat4 Mat4::pixels(float width, float height) {
    Mat4 r;
    r.at(0, 0) = 2.0f / width;
    r.at(1, 1) = 2.0f / height;
    r.at(0, 3) = -1.0f;
    r.at(1, 3) = -1.0f;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) {
                s += at(row, k) * o.at(k, col);
            }
            r.at(row, col) = s;
        }
    }
    return r;
}

void Mat4::transform(Vec3 p, float out[4]) const {
    for (int row = 0; row < 4; ++row) {
        out[row] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
    }
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    float v[4];
    transform(p, v);
    // Drops w without dividing, so a perspective matrix needs transform() instead.
    return {v[0], v[1], v[2]};
}

} // namespace furrow
