/*
 * Looks the driving kit's camera up on each call, so callers must handle null.
 */
#include "game/play/ChaseCameraRef.h"

#include "engine/kit/DrivingKit.h"

namespace furrowdale {

furrow::ChaseCamera* ChaseCameraRef::get(furrow::World& world) const {
    auto* driving = kit ? furrow::DrivingKit::find(world) : nullptr;
    return driving ? &driving->camera() : nullptr;
}

} // namespace furrowdale
