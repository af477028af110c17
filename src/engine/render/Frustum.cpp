#include "engine/render/Frustum.h"

#include <cmath>

namespace furrow {

Frustum::Frustum(const Mat4& m) {
    // Each plane is the fourth row plus or minus one of the others (clip space -w..w).
    for (int i = 0; i < 3; ++i) {
        for (int s = 0; s < 2; ++s) {
            float* p = planes_[i * 2 + s];
            float sign = s == 0 ? 1.0f : -1.0f;
            for (int c = 0; c < 4; ++c) {
                p[c] = m.at(3, c) + sign * m.at(i, c);
            }
            float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (len > 0) {
                for (int c = 0; c < 4; ++c) {
                    p[c] /= len;
                }
            }
        }
    }
}

bool Frustum::intersectsSphere(Vec3 c, float r) const {
    for (const auto& p : planes_) {
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) {
            return false;
        }
    }
    return true;
}

} // namespace furrow
