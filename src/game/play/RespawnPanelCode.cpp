/*
 * Registers the panel's two references under their field names, so that scene data can fill them
 * in.
 */
#include "game/play/RespawnPanelCode.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/play/GameLogic.h"

namespace furrowdale {

FURROW_TYPE(RespawnPanelCode) {
    t.field("GameManager", &RespawnPanelCode::GameManager);
    t.field("FillingTime", &RespawnPanelCode::FillingTime);
}

} // namespace furrowdale
