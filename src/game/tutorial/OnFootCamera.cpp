/*
 * Borrows the driving kit's chase camera while enabled: enabling stores its distance, height and
 * pitch and writes this object's own, and disabling puts them back.
 */
#include "game/tutorial/OnFootCamera.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/kit/DrivingKit.h"

namespace furrowdale {

FURROW_TYPE(OnFootCamera) {
    t.field("target", &OnFootCamera::target);
    t.field("distance", &OnFootCamera::distance);
    t.field("height", &OnFootCamera::height);
    t.field("pitch", &OnFootCamera::pitch);
}

void OnFootCamera::onEnable() {
    furrow::ChaseCamera& camera = furrow::DrivingKit::install(world()).camera();
    savedDistance_ = camera.distance;
    savedHeight_ = camera.height;
    savedPitch_ = camera.pitch;
    saved_ = true;
    camera.target = target;
    camera.distance = distance;
    camera.height = height;
    camera.pitch = pitch;
    // Comes last, so it works with the new target and settings.
    camera.snap();
}

void OnFootCamera::onDisable() {
    auto* kit = furrow::DrivingKit::find(world());
    // Without a save, the zeros in the saved fields would be written to the camera.
    if (!kit || !saved_) {
        return;
    }
    furrow::ChaseCamera& camera = kit->camera();
    // The former target is not saved; an empty one returns the camera to the vehicle.
    camera.target = {};
    camera.distance = savedDistance_;
    camera.height = savedHeight_;
    camera.pitch = savedPitch_;
    saved_ = false;
}

} // namespace furrowdale
