/*
 * Builds, applies, blends and takes apart rotations held as quaternions. The formulas expect unit
 * length, so results that could drift from it are normalised, and inputs to asin and acos are
 * clamped because rounding just past 1 would give NaN.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace furrow {

namespace {
// angleAxis about an axis already of length one (normalising it would give it back unchanged).
Quat turnAbout(float degrees, Vec3 unitAxis) {
    // Quaternions hold half the angle: 90 degrees about up gives (0, 0.707, 0, 0.707).
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(half)};
}
} // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    return turnAbout(degrees, normalize(axis));
}

Quat Quat::euler(Vec3 d) {
    return turnAbout(d.y, Vec3::up()) * turnAbout(d.x, Vec3::right()) * turnAbout(d.z, Vec3::forward());
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // Equals q * v * inverse(q) for a unit quaternion, with two cross products. Turning forward by
    // 90 degrees about up: t = (1.414, 0, 0), t * w adds (1, 0, 0), cross(u, t) adds (0, 0, -1),
    // which leaves right.
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Vec3 Quat::eulerAngles() const {
    // Rotation matrix terms for q = qy * qx * qz; pitch about x comes from m12.
    float m12 = 2.0f * (y * z - w * x);
    float sinX = std::clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    // Reached when pitch is within about 0.26 degrees of straight up or down. There both arguments
    // of the usual atan2 calls for y and z shrink towards zero, and only the two turns combined
    // can be told.
    if (std::abs(sinX) > 0.99999f) {
        // Gimbal lock: fold z into y.
        ex = std::asin(sinX);
        ey = std::atan2(-(2.0f * (x * z - w * y)), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    // Negative angles come back wrapped: a pitch of -30 reads as 330.
    return {wrapDegrees(ex * kRadToDeg), wrapDegrees(ey * kRadToDeg), wrapDegrees(ez * kRadToDeg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = normalize(forward);
    if (length(f) < 1e-6f) {
        return identity();
    }
    Vec3 r = normalize(cross(up, f));
    // Up parallel to f leaves no right vector. Looking straight up with the default up, this gives
    // r = (-1, 0, 0) and u = (0, 0, 1).
    if (length(r) < 1e-6f) {
        r = normalize(cross(Vec3::forward(), f));
    }
    Vec3 u = cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch makes s four times one component and divides the others by it; choosing by trace
    // or largest diagonal term keeps s well away from zero. For identity, trace is 3, s is 4 and w
    // is 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return normalize(q);
}

float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quat normalize(Quat q) {
    float l = std::sqrt(dot(q, q));
    if (l < 1e-8f) {
        return Quat::identity();
    }
    return {q.x / l, q.y / l, q.z / l, q.w / l};
}

Quat slerp(Quat a, Quat b, float t) {
    float d = dot(a, b);
    // q and -q are the same rotation; flipping one takes the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations make sin(theta) too small to divide by, so blend linearly and restore
    // the length.
    if (d > 0.9995f) {
        return normalize({lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t), lerp(a.w, b.w, t)});
    }
    float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float angleBetween(Quat a, Quat b) {
    // The absolute value makes q and -q count as zero degrees apart.
    float d = std::min(std::abs(dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

} // namespace furrow
