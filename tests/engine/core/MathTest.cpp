#include "engine/core/Math.h"

#include <gtest/gtest.h>

using namespace furrow;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Math, EulerRoundTripsInZeroTo360) {
    struct Case {
        Vec3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},     {{10, 20, 30}, {10, 20, 30}}, {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}}, {{0, 0, -45}, {0, 0, 315}},   {{30, 200, 10}, {30, 200, 10}},
        {{0, 450, 0}, {0, 90, 0}},
    };
    for (const auto& c : cases) {
        expectNear(Quat::euler(c.in).eulerAngles(), c.out);
    }
}

TEST(Math, EulerAppliesZThenXThenY) {
    // z 90 turns +x into +y; then x 90 turns +y into +z; then y 90 turns +z into +x.
    Quat q = Quat::euler({90, 90, 90});
    expectNear(q * Vec3::right(), Vec3::right());
    // Yaw alone: forward turns towards +x (left-handed, y up).
    expectNear(Quat::euler({0, 90, 0}) * Vec3::forward(), Vec3::right());
}

TEST(Math, LookRotationFacesTheDirection) {
    Vec3 dir = normalize(Vec3{3, 1, -2});
    expectNear(Quat::lookRotation(dir) * Vec3::forward(), dir);
}
