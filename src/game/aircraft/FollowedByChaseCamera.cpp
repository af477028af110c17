#include "game/aircraft/FollowedByChaseCamera.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/kit/DrivingKit.h"

namespace furrowdale {

FURROW_TYPE(FollowedByChaseCamera) {}

void FollowedByChaseCamera::onEnable() {
    if (auto* kit = furrow::DrivingKit::find(world())) {
        kit->camera().target = &object();
        kit->camera().snap();
    }
}

void FollowedByChaseCamera::onDisable() {
    if (auto* kit = furrow::DrivingKit::find(world()); kit && kit->camera().target.get() == &object()) {
        kit->camera().target = nullptr;
    }
}

} // namespace furrowdale
