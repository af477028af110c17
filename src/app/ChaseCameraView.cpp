#include "app/ChaseCameraView.h"

#include "engine/kit/DrivingKit.h"

namespace furrow::app {

bool ChaseCameraView::cameraPose(World& world, CameraPose& out) {
    DrivingKit* kit = DrivingKit::find(world);
    if (!kit || !kit->activeVehicle() || !kit->camera().hasPose()) {
        return false;
    }
    out.position = kit->camera().position();
    out.rotation = kit->camera().rotation();
    return true;
}

} // namespace furrow::app
