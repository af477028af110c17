/*
 * Claims the driving kit's chase camera on enable and gives it back on disable. The target is set
 * before snap(), and ApplyView() then copies the three view settings, at once and by a delayed
 * call.
 */
#include "game/aircraft/FollowedByChaseCamera.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/kit/DrivingKit.h"

namespace furrowdale {

FURROW_TYPE(FollowedByChaseCamera) {
    t.field("distance", &FollowedByChaseCamera::distance);
    t.field("height", &FollowedByChaseCamera::height);
    t.field("pitch", &FollowedByChaseCamera::pitch);
    // onEnable() schedules this operation by name, so the two strings must stay equal.
    t.op("ApplyView", &FollowedByChaseCamera::ApplyView);
}

void FollowedByChaseCamera::onEnable() {
    if (auto* kit = furrow::DrivingKit::find(world())) {
        kit->camera().target = &object();
        kit->camera().snap();
        ApplyView();
        invoke("ApplyView", kAfterStartPreset);
    }
}

void FollowedByChaseCamera::ApplyView() {
    if (auto* kit = furrow::DrivingKit::find(world())) {
        furrow::ChaseCamera& camera = kit->camera();
        camera.distance = distance;
        camera.height = height;
        camera.pitch = pitch;
    }
}

void FollowedByChaseCamera::onDisable() {
    // Another follower may have claimed the camera since; its target is then left alone.
    if (auto* kit = furrow::DrivingKit::find(world()); kit && kit->camera().target.get() == &object()) {
        kit->camera().target = nullptr;
    }
}

} // namespace furrowdale
