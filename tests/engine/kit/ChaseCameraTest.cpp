/*
 * Steps a driving run frame by frame and compares the chase camera's pose with one worked out from
 * the followed object's transform, distance and height. The first test moves through the sources
 * of a target in turn: none, the player's vehicle, then a set target. The second gives the vehicle
 * a camera point of its own. Expected places are computed after the step, because the vehicle
 * moves during it.
 */
#include "KitTestSupport.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::kittest;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(ChaseCamera, TrailsThePlayerVehicleAndTakesNewSettingsNextFrame) {
    DrivingRun run;
    ChaseCamera& cam = run.kit.camera();
    run.steps(1);
    EXPECT_FALSE(cam.hasPose()) << "nothing to follow";

    Object& tractor = run.vehicle("tractor", tractorPreset());
    cam.distance = 6;
    cam.height = 2;
    cam.pitch = 10;
    run.steps(1);
    ASSERT_TRUE(cam.hasPose());
    Vec3 at = tractor.transform().position();
    // The tractor still faces +z, so 6 behind and 2 up is an offset of (0, 2, -6). The tight
    // tolerance on the very first pose means the camera starts in place and does not glide there.
    expectNear(cam.position(), at + Vec3{0, 2, -6}, 0.01f);
    expectNear(cam.rotation() * Vec3::forward(), Quat::euler({10, 0, 0}) * Vec3::forward(), 1e-3f);

    // Driving in a turn it stays close behind, swinging round after the heading.
    run.input.hold("throttle");
    run.input.hold("right");
    // Six seconds of turning put the camera off the heading; four straight ones let it swing back
    // in.
    run.seconds(6);
    run.input.release("right");
    run.seconds(4);
    Vec3 behind = tractor.transform().position() - tractor.transform().forward() * 6 + Vec3{0, 2, 0};
    EXPECT_LT(distance(cam.position(), behind), 1.5f);
    Vec3 look = cam.rotation() * Vec3::forward();
    // The look direction is flattened to the ground first, so the downward pitch does not count as
    // a wrong heading.
    EXPECT_GT(dot(Vec3{look.x, 0, look.z}, tractor.transform().forward()), 0.9f) << "looks the way it drives";
    EXPECT_LT(look.y, 0) << "looks down";

    // From the front: a negative distance puts it ahead, looking back.
    cam.distance = -6;
    run.seconds(3);
    Vec3 ahead = tractor.transform().position() + tractor.transform().forward() * 6;
    EXPECT_LT(distance(Vec3{cam.position().x, 0, cam.position().z}, Vec3{ahead.x, 0, ahead.z}), 2.0f);
    look = cam.rotation() * Vec3::forward();
    EXPECT_LT(dot(Vec3{look.x, 0, look.z}, tractor.transform().forward()), -0.9f);

    // A set target wins over the vehicle, and the camera jumps to it.
    Object& post = run.scene.createObject("post");
    post.transform().setPosition({50, 0, 50});
    cam.distance = 5;
    cam.target = &post;
    run.steps(1);
    // One step is enough: 5 behind and 2 above a post at (50, 0, 50) is (50, 2, 45).
    expectNear(cam.position(), Vec3{50, 2, 45}, 0.01f);

    // The rig object carries the pose for the renderer.
    Object& rig = run.scene.createObject("camera rig");
    cam.rig = &rig;
    run.steps(1);
    expectNear(rig.transform().position(), cam.position(), 1e-4f);
}

TEST(ChaseCamera, FollowsTheVehiclesCameraPointWhenItHasOne) {
    DrivingRun run;
    ChaseCamera& cam = run.kit.camera();
    Object& harvester = run.vehicle("harvester", harvesterPreset(), {10, 0, 0});
    Object& point = run.scene.createObject("point", &harvester);
    point.transform().setLocalPosition({0, 3, -2});
    harvester.getComponent<Vehicle>()->cameraTarget = &point;
    cam.distance = 6;
    cam.height = 2;
    run.steps(1);
    // Point and camera offsets add up: 3 + 2 = 5 above the harvester's origin and 2 + 6 = 8 behind
    // it.
    expectNear(cam.position(), point.transform().position() + Vec3{0, 2, -6}, 0.01f);
}
