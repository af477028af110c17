// How a level ends: clear, fail, the respawn offer and the continue after it, and the scene loads
// of next level, skip, restart and menu.
#include "game/play/GameLogic.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/play/LevelRules.h"
#include "game/play/SharedFlags.h"
#include "game/play/TriggerLEvelFailOnFuel.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/PrefKeys.h"
#include "game/services/AnalyticsEvents.h"

namespace furrowdale {

namespace {

// The returned function holds the world by reference, so it must not be kept longer than that
// world.
SayLine inLog(furrow::World& w) {
    return [&w](const std::string& line) {
        w.log().line("GameLogic: " + line);
    };
}

// A scene may leave any of these references unassigned; the call then does nothing.
void show(const furrow::Ref<furrow::Object>& o, bool active) {
    if (o) {
        o->setActive(active);
    }
}

} // namespace

void GameLogic::ClearCanvasShow() {
    // Read before applyLevelProgress touches the store, so the event below carries the level
    // number as it stood on entry.
    const int n = level();
    // This latch is shared with FailedCanvasShow: whichever outcome comes first keeps the other
    // from showing its canvas, and RespawnCanvasShow checks it too.
    if (!onceTimeComp) {
        playOneShot(LevelClear);
        // Delayed calls wait while time stands still, so the scale has to be 1 for the clear
        // canvas to follow after 1.3 s.
        world().time().setTimeScale(1);
        applyLevelProgress(world().store(), inLog(world()));
        invoke("ClearCanvasDelay", 1.3f);
        onceTimeComp = true;
    }
    logEvent(events::levelComplete(n));
}

// Started by name from ClearCanvasShow, so a rename here must also change the string given to
// invoke.
void GameLogic::ClearCanvasDelay() {
    setVehicleActive(false);
    show(MainCanvas, false);
    show(FailedCanvas, false);
    show(PauseCanvas, false);
    show(ClearCanvas, true);
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->OnShowBannerRectanagleLeft();
        ads->Onlevelcomplete();
    }
}

void GameLogic::FailedCanvasShow() {
    const int n = level();
    if (!onceTimeComp) {
        // The button is only ever hidden here; when the stored value does not call for that, it
        // keeps the state the scene gave it.
        if (level::skipHidden(world().store().get(prefs::clear))) {
            show(SkipButton, false);
        }
        setVehicleActive(false);
        playClip(LevelFail);
        show(MainCanvas, false);
        show(FailedCanvas, true);
        show(PauseCanvas, false);
        show(ClearCanvas, false);
        // Closes a respawn offer that is still open, so the two panels do not overlap.
        show(RespawnPanel, false);
        world().time().setTimeScale(1);
        AdsManager* ads = AdsManager::instance(world());
        if (ads) {
            ads->OnlevelFail();
        }
        onceTimeComp = true;
        if (ads) {
            ads->OnShowBannerTop();
            ads->OnShowBannerRectanagleLeft();
        }
    }
    logEvent(events::levelFail(n));
}

void GameLogic::RespawnCanvasShow() {
    // Once the level is cleared or failed there is nothing to continue: a fuel gauge running dry
    // under the clear canvas must not put the respawn panel over it.
    if (OnceBoolOfReswpawn || onceTimeComp) {
        return;
    }
    // The vehicle stays switched off until BackToGame turns it on again.
    setVehicleActive(false);
    AdsManager* ads = AdsManager::instance(world());
    if (ads) {
        ads->Onbannerhidetop();
        ads->OnbannerhidebottomLeft();
        ads->Onbannerhidetop();
        ads->Onbannerrectanglehideleftright();
    }
    // Holds the countdown: update stops subtracting while this is true. It is needed because the
    // time scale goes to 1 below, so time itself keeps running under the panel.
    OnceTimeOfTimer = true;
    show(MainCanvas, false);
    show(RespawnPanel, true);
    show(PauseCanvas, false);
    show(ClearCanvas, false);
    world().time().setTimeScale(1);
    // The stored reason picks the title and description. A reason without texts leaves both labels
    // as they were.
    if (auto texts = level::respawnTexts(world().store().get(prefs::RespawnPref))) {
        if (TitleOfRespawn) {
            TitleOfRespawn->setText(std::string(texts->title));
        }
        if (DescriptionOfRespawn) {
            DescriptionOfRespawn->setText(std::string(texts->description));
        }
    }
    show(WatchVideoNormal, true);
    if (ads) {
        ads->Onbannerrectanglehideleftright();
    }
    // Blocks a second offer while this one is open; BackToGame clears it, so a later mishap can
    // bring the panel up again.
    OnceBoolOfReswpawn = true;
}

// Reverses RespawnCanvasShow and resets the one-time flags, so that each cause of failure can
// trigger again after the continue.
void GameLogic::BackToGame() {
    furrow::World& w = world();
    auto& prefs = w.store();
    setVehicleActive(true);
    AdsManager* ads = AdsManager::instance(w);
    if (ads) {
        ads->OnbannerhidebottomLeft();
        ads->OnShowBannerTop();
    }

    auto& fuel = TriggerLEvelFailOnFuel::flags(w);
    fuel.once3 = false;
    // Both timer flags go back together: this one lets update fail the level at zero again, the
    // next one lets the countdown run on.
    OnceTimeOfTimerForCheck = false;
    OnceTimeOfTimer = false;
    fuel.once1 = false;

    if (prefs.get(prefs::RespawnPref) == prefs::kRespawnOutOfFuel) {
        if (FuelAnim) {
            FuelAnim->setClips(newAnim);
        }
        // The reason is used up once handled, so the next continue does not refill the gauge for
        // an old cause.
        prefs.set(prefs::RespawnPref, prefs::kRespawnNone);
    }

    show(FailedCanvas, false);
    show(PauseCanvas, false);
    show(ClearCanvas, false);
    show(RespawnPanel, false);
    // Play goes on with its controls: a touch player has none without the main canvas.
    show(MainCanvas, true);
    w.time().setTimeScale(1);
    if (ads) {
        ads->Onbannerrectanglehideleftright();
    }

    w.classState<TractorAddOnScriptFlags>().oncetime2 = false;

    // Read from the store again. Only one reason is stored at a time, so a continue repairs either
    // the fuel or the damage.
    if (prefs.get(prefs::RespawnPref) == prefs::kRespawnWrecked) {
        if (DamageImage) {
            DamageImage->setFillAmount(0);
        }
        prefs.set(prefs::RespawnPref, prefs::kRespawnNone);
    }

    // These flags are kept per class in the world, not per vehicle, so they are all cleared
    // without asking which vehicle is being driven.
    w.classState<HarvesterTestFlags>().oncetime2 = false;
    w.classState<HeliControllerFlags>().oncetime2 = false;
    w.classState<TransportTruckFlags>().oncetime2 = false;
    OnceBoolOfReswpawn = false;
}

void GameLogic::LevelSkip() {
    // A skipped level goes through the same progress step as a cleared one, before nextLevelLoad
    // writes the new LevelReal.
    applyLevelProgress(world().store(), inLog(world()));
    setVehicleActive(false);
    nextLevelLoad();
}

void GameLogic::nextLevelLoad() {
    furrow::World& w = world();
    const int n = level();
    // The next scene follows from the level number and the active scene's name. The result also
    // tells which of the two bookkeeping fields below is filled: tempsceneNum when the time scale
    // is reset, tempval otherwise.
    const auto next = level::nextLevel(n, w.activeSceneName());
    if (next.resetsTimeScale) {
        w.time().setTimeScale(1);
    }
    if (next.resetsTimeScale) {
        // A scene name that yields no number is recorded as 0.
        tempsceneNum = level::sceneNumberFromName(next.scene).value_or(0);
        if (!next.sceneFromActive) {
            w.log().line("GameLogic: scene '" + w.activeSceneName() +
                         "' has no number to count on from; next level goes to scene " + next.scene);
        }
    } else {
        tempval = level::sceneRemainder(next.levelReal);
    }
    // Written before the load, so the arriving scene can already read the new number.
    w.store().set(prefs::LevelReal, next.levelReal);
    loadScene(next.scene);
}

void GameLogic::Restart() {
    playOneShot(UiSound);
    // Unlike nextLevelLoad, this leaves LevelReal alone.
    loadScene(world().activeSceneName());
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->Onbannerrectanglehideleftright();
    }
}

void GameLogic::GoToMainMenu() {
    furrow::World& w = world();
    // The pause canvas leaves the time scale at 0; it is put back before the menu scene is loaded.
    w.time().setTimeScale(1);
    playOneShot(UiSound);
    AdsManager* ads = AdsManager::instance(w);
    if (ads) {
        ads->OnHomeButton();
    }
    loadScene(std::string(level::menuScene(w.store().get(prefs::OtherThanAttach))));
    if (ads) {
        ads->Onbannerrectanglehideleftright();
        ads->OnShowBannerTop();
    }
}

void GameLogic::loadScene(const std::string& name) const {
    world().loadScene(name);
}

} // namespace furrowdale
