#include "app/ChaseCameraView.h"

#include "engine/core/Object.h"
#include "engine/kit/DrivingKit.h"

namespace furrow::app {

bool ChaseCameraView::cameraPose(World& world, CameraPose& out) {
    DrivingKit* kit = DrivingKit::find(world);
    // It places the camera while it follows something: the driven vehicle or a target of its own (the
    // drone).
    if (!kit || !kit->camera().hasPose() || (!kit->activeVehicle() && !kit->camera().target)) {
        return false;
    }
    out.position = kit->camera().position();
    out.rotation = kit->camera().rotation();
    return true;
}

} // namespace furrow::app
