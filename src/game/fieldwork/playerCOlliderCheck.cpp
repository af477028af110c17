/*
 * Writes fixed status texts into the GameLogic found at start, and opens its detach object and
 * objective panel when FieldWorkDone runs. The finish trigger and FieldWorkDone both go through
 * setStatus.
 */
#include "game/fieldwork/playerCOlliderCheck.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/fieldwork/Zones.h"
#include "game/play/GameLogic.h"

namespace furrowdale {

FURROW_TYPE(playerCOlliderCheck) {
    t.field("counterOfProgress", &playerCOlliderCheck::counterOfProgress);
    t.field("PercentageProgress", &playerCOlliderCheck::PercentageProgress);
    t.field("gamelogicscript", &playerCOlliderCheck::gamelogicscript);
    t.op("FieldWorkDone", &playerCOlliderCheck::FieldWorkDone);
}

void playerCOlliderCheck::start() {
    counterOfProgress = 0;
    // The lookup replaces whatever reference the scene data held, and it may find nothing, so
    // later uses test it.
    gamelogicscript = world().findObjectOfType<GameLogic>();
}

void playerCOlliderCheck::FieldWorkDone() {
    if (!gamelogicscript) {
        return;
    }
    if (gamelogicscript->SceneObjToDEAttach) {
        gamelogicscript->SceneObjToDEAttach->setActive(true);
    }
    if (gamelogicscript->objectivePanel) {
        gamelogicscript->objectivePanel->setActive(true);
    }
    setStatus(kFieldDoneText);
}

void playerCOlliderCheck::onTriggerEnter(furrow::Collider& other) {
    // The match is on the exact object name; other colliders entering the trigger change nothing.
    if (other.object().name() == zones::kFinish) {
        setStatus(kGameOverText);
    }
}

void playerCOlliderCheck::setStatus(const char* text) const {
    // onTriggerEnter calls this without a check of its own, so both references are tested here.
    if (gamelogicscript && gamelogicscript->GameState) {
        gamelogicscript->GameState->setText(text);
    }
}

} // namespace furrowdale
