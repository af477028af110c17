/*
 * Watches for the clear canvas of the last level and swaps it for the closing screen after a
 * delay. update runs the clock and calls Show once the delay is reached; shown_ then stops all
 * further checks.
 */
#include "game/play/ClosingScreen.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/play/GameLogic.h"
#include "game/progress/LevelCatalogue.h"
#include "game/progress/PrefKeys.h"

namespace furrowdale {

FURROW_TYPE(ClosingScreen) {
    t.field("screen", &ClosingScreen::screen);
    t.field("afterSeconds", &ClosingScreen::afterSeconds);
    t.field("menuScene", &ClosingScreen::menuScene);
    t.op("Show", &ClosingScreen::Show);
    t.op("BackToMainMenu", &ClosingScreen::BackToMainMenu);
    t.check([](const ClosingScreen& c, furrow::DataFaults& faults) {
        if (!c.screen) {
            faults.fault("screen", "the closing screen is not set");
        }
    });
}

void ClosingScreen::update() {
    if (shown_ || world().store().get(prefs::LevelReal) != kLevelCount) {
        return;
    }
    const GameLogic* logic = world().findObjectOfType<GameLogic>();
    if (!logic || !logic->ClearCanvas || !logic->ClearCanvas->activeInHierarchy()) {
        // Hiding the clear canvas restarts the wait, so the delay has to pass in one unbroken
        // stretch.
        clearFor_ = 0;
        return;
    }
    // Unscaled time keeps counting even when the time scale is 0.
    clearFor_ += world().time().unscaledDeltaTime();
    if (clearFor_ >= afterSeconds) {
        Show();
    }
}

void ClosingScreen::Show() {
    // Set first, and also when Show is called directly as an operation, so update does not trigger
    // it a second time.
    shown_ = true;
    if (const GameLogic* logic = world().findObjectOfType<GameLogic>(); logic && logic->ClearCanvas) {
        logic->ClearCanvas->setActive(false);
    }
    if (screen) {
        screen->setActive(true);
    }
    world().log().line("ClosingScreen: every level is cleared");
}

void ClosingScreen::BackToMainMenu() {
    // Puts the clock back to normal speed before the menu loads.
    world().time().setTimeScale(1);
    world().loadScene(menuScene);
}

} // namespace furrowdale
