/*
 * Turns the fuel gauge's events into a respawn offer or a failed level, and keeps the percentage
 * text in step with the gauge image. The first time the fuel runs out, LevelOverCallOfGameLogic
 * makes the offer; after a refill, LevelFAilAfterREspawnGameLogic spends one of numberoftimes on
 * another or ends the level. The class-wide flags once1 and once3 keep a repeated event from being
 * handled twice before the player's answer clears them. The panel's operations pass on to the
 * level controller.
 */
#include "game/play/TriggerLEvelFailOnFuel.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/play/GameLogic.h"
#include "game/play/LevelRules.h"
#include "game/progress/PrefKeys.h"

#include <cmath>

namespace furrowdale {

FURROW_TYPE(TriggerLEvelFailOnFuel) {
    t.field("GL", &TriggerLEvelFailOnFuel::GL);
    t.field("PercentageREspawn", &TriggerLEvelFailOnFuel::PercentageREspawn);
    t.field("respawncheck", &TriggerLEvelFailOnFuel::respawncheck);
    t.field("FillImg", &TriggerLEvelFailOnFuel::FillImg);
    t.field("numberoftimes", &TriggerLEvelFailOnFuel::numberoftimes);
    t.op("LevelOverCallOfGameLogic", &TriggerLEvelFailOnFuel::LevelOverCallOfGameLogic);
    t.op("LevelFAilAfterREspawnGameLogic", &TriggerLEvelFailOnFuel::LevelFAilAfterREspawnGameLogic);
    t.op("ShowRewardedAd", &TriggerLEvelFailOnFuel::ShowRewardedAd);
    t.op("RewardVideoAction", &TriggerLEvelFailOnFuel::RewardVideoAction);
    t.op("FailItPleasse", &TriggerLEvelFailOnFuel::FailItPleasse);
    t.op("levelFailerAfterCompTime", &TriggerLEvelFailOnFuel::levelFailerAfterCompTime);
}

TriggerLEvelFailOnFuelFlags& TriggerLEvelFailOnFuel::flags(furrow::World& world) {
    return world.classState<TriggerLEvelFailOnFuelFlags>();
}

// lround gives the nearest whole number, so 0.456 reads "46%".
std::string fuelReadout(float fillAmount) {
    return std::to_string(std::lround(fillAmount * 100.0f)) + "%";
}

void TriggerLEvelFailOnFuel::start() {
    furrow::World& w = world();
    // Replaces any value the scene data gave this field.
    numberoftimes = level::fuelExtraOffers(w.activeSceneName());
    GL = w.findObjectOfType<GameLogic>();
    flags(w).once1 = false;
}

void TriggerLEvelFailOnFuel::update() {
    if (respawncheck && PercentageREspawn && FillImg) {
        PercentageREspawn->setText(fuelReadout(FillImg->fillAmount));
    }
}

void TriggerLEvelFailOnFuel::LevelOverCallOfGameLogic() {
    auto& f = flags(world());
    if (f.once1) {
        return;
    }
    auto& prefs = world().store();
    // Stored before the canvas is shown, so the out-of-fuel reason is already in place when the
    // panel opens.
    prefs.set(prefs::RespawnPref, prefs::kRespawnOutOfFuel);
    if (GL) {
        GL->RespawnCanvasShow();
    }
    f.once1 = true;
    // A damage offer handled in between must not leave its reason behind.
    prefs.set(prefs::RespawnPref, prefs::kRespawnOutOfFuel);
}

// In scene "2" the count starts at 2: two refills that run out bring new offers, and the third
// fails the level. This relies on once3 being cleared between them, or the later calls return at
// once.
void TriggerLEvelFailOnFuel::LevelFAilAfterREspawnGameLogic() {
    auto& f = flags(world());
    if (f.once3) {
        return;
    }
    if (numberoftimes <= 0) {
        if (GL) {
            GL->FailedCanvasShow();
        }
    } else {
        // once1 is still set if the earlier offer was not answered, and LevelOverCallOfGameLogic
        // would then return without showing anything.
        f.once1 = false;
        --numberoftimes;
        LevelOverCallOfGameLogic();
    }
    f.once3 = true;
}

void TriggerLEvelFailOnFuel::ShowRewardedAd() {
    AdsManager* ads = AdsManager::instance(world());
    // The countdown is held only once a video has really started; otherwise it would stand still
    // with nothing to end it.
    if (!ads || !ads->showRewardedVideo()) {
        return; // no video: the countdown runs on
    }
    // A video that plays longer than the countdown must not fail the level under it.
    if (GL && GL->RespawnPanel) {
        if (auto* countdown = GL->RespawnPanel->getComponent<furrow::Animator>()) {
            countdown->play("RespawnHold");
        }
    }
}

void TriggerLEvelFailOnFuel::RewardVideoAction() {
    if (GL) {
        GL->BackToGame();
    }
}

void TriggerLEvelFailOnFuel::FailItPleasse() {
    if (GL) {
        GL->FailedCanvasShow();
    }
}

void TriggerLEvelFailOnFuel::levelFailerAfterCompTime() {
    if (GL) {
        GL->FailedCanvasShow();
    }
}

} // namespace furrowdale
