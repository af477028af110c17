/*
 * Moves a campaign on from a cleared level, by the next-level button or by way of the main menu
 * when a vehicle is due to be unlocked.
 */
#include "app/autopilot/CampaignPlayer.h"

#include "app/autopilot/Hands.h"
#include "app/autopilot/LevelScan.h"
#include "app/autopilot/VehicleShop.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/play/GameLogic.h"
#include "game/progress/LevelCatalogue.h"
#include "game/progress/LevelProgress.h"

namespace furrow::app {

namespace {

furrowdale::GameLogic* clearedLevel(World& w) {
    auto* logic = levelLogic(w);
    return logic && logic->ClearCanvas && logic->ClearCanvas->activeInHierarchy() ? logic : nullptr;
}

} // namespace

bool CampaignPlayer::wants(World& w) {
    // Strictly less, so nothing is wanted once the stored level has reached kLevelCount and no
    // next one exists.
    return clearedLevel(w) && furrowdale::storedLevel(w.store()) < furrowdale::kLevelCount;
}

void CampaignPlayer::play(World& w, Hands& hands) {
    if (tapped_) {
        return;
    }
    // Relies on wants having returned true in this frame, since clearedLevel may give null.
    furrowdale::GameLogic& logic = *clearedLevel(w);
    const int next = furrowdale::storedLevel(w.store()) + 1;
    const bool byTheMenu = !furrowdale::isDirectLevel(next) && shop_.knowsPrices() &&
                           shop_.unlockDue(w.store(), furrowdale::isDroneLevel(next));
    Object* button = byTheMenu ? buttonCalling(w, "GoToMainMenu")
                               : (logic.nEXTbTN ? offered(&logic.nEXTbTN->object()) : nullptr);
    // tapped_ is set only after a tap that worked, so a button that is missing or refuses is tried
    // again next frame.
    if (button && hands.tap(*button)) {
        doing_ = byTheMenu ? "to the vehicle selection for level " + std::to_string(next)
                           : "on to level " + std::to_string(next);
        tapped_ = true;
    }
}

} // namespace furrow::app
