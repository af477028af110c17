/*
 * Works through the screens outside a level with at most one tap or key change per frame. Each
 * call to play() first finishes a pending back press, then drops the tap latch if the scene name
 * has changed, waits if a tap is still taking effect, and otherwise hands over to the routine for
 * the current screen. The latches are what keep a button from being tapped again on every frame
 * while the next screen loads.
 */
#include "app/autopilot/MenuPlayer.h"

#include "app/autopilot/Hands.h"
#include "app/autopilot/LevelScan.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/menus/CharacterSlectorNewCombined.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/SelectorParts.h"
#include "game/progress/LevelCatalogue.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/SceneNames.h"
#include "game/progress/levenew.h"

#include <algorithm>

namespace furrow::app {

namespace {

bool isUp(const Ref<Object>& o) {
    return o && o->activeInHierarchy();
}

} // namespace

bool MenuPlayer::wants(World& w) {
    const std::string& scene = w.activeSceneName();
    return scene == furrowdale::scenes::startup || scene == furrowdale::scenes::MainMenu ||
           scene == furrowdale::scenes::LevelSelect || scene == furrowdale::scenes::CarSelection;
}

void MenuPlayer::reset() {
    doing_ = "waiting";
    scene_.clear();
    tapped_ = false;
    startTapped_ = false;
    backDown_ = false;
}

void MenuPlayer::play(World& w, Hands& hands) {
    // Handled ahead of the scene checks, so the key goes up on the next call even if the press
    // itself changed the screen.
    if (backDown_) {
        hands.hold("pause", false);
        backDown_ = false;
        return;
    }
    if (w.activeSceneName() != scene_) {
        scene_ = w.activeSceneName();
        tapped_ = false;
    }
    if (tapped_) {
        return; // the next screen is loading
    }
    // The start latch has to outlast single frames on the vehicle selection, so it is cleared on
    // the other screens rather than there.
    if (w.activeSceneName() != furrowdale::scenes::CarSelection) {
        startTapped_ = false;
    }
    if (scene_ == furrowdale::scenes::startup) {
        doing_ = "waiting for the main menu";
    } else if (scene_ == furrowdale::scenes::MainMenu) {
        playMenu(w, hands);
    } else if (scene_ == furrowdale::scenes::LevelSelect) {
        playMap(w, hands);
    } else {
        playVehicleSelection(w, hands);
    }
}

void MenuPlayer::pressBack(Hands& hands) {
    hands.hold("pause", true);
    backDown_ = true;
}

void MenuPlayer::playMenu(World& w, Hands& hands) {
    auto* menu = w.findObjectOfType<furrowdale::MainMenuController>();
    if (!menu || !menu->started()) {
        return;
    }
    for (const auto* panel : {&menu->QuitPanel, &menu->Setings, &menu->ShopPanel, &menu->PrivacyPanel,
                              &menu->RateUSPanel, &menu->MorePanel}) {
        // One dialog per back press: with two panels up, the first frame presses, the second
        // releases, and the third looks again and finds whatever is still open.
        if (isUp(*panel)) {
            doing_ = "closing a dialog";
            pressBack(hands);
            return;
        }
    }
    if (Object* play = buttonCalling(w, "StartGame"); play && hands.tap(*play)) {
        doing_ = "starting from the menu";
        tapped_ = true;
    }
}

int MenuPlayer::levelToPlay(World& w) {
    // A stored 0 gives level 1, and a value past the last level gives the last level again.
    return std::clamp(w.store().get(furrowdale::prefs::clear), 1, furrowdale::kLevelCount);
}

void MenuPlayer::playMap(World& w, Hands& hands) {
    auto* map = w.findObjectOfType<furrowdale::levenew>();
    if (!map || !map->started()) {
        return;
    }
    const int level = levelToPlay(w);
    const auto k = static_cast<std::size_t>(level - 1);
    // Levels count from 1 and buttons from 0, so level 3 uses btn[2]. A short list or an empty
    // slot yields null, and the tap is tried again next frame.
    Object* button = k < map->btn.size() && map->btn[k] ? offered(&map->btn[k]->object()) : nullptr;
    if (button && hands.tap(*button)) {
        doing_ = "choosing level " + std::to_string(level);
        tapped_ = true;
    }
}

void MenuPlayer::playVehicleSelection(World& w, Hands& hands) {
    auto* screen = w.findObjectOfType<furrowdale::CharacterSlectorNewCombined>();
    if (!screen || !screen->started()) {
        return;
    }
    shop_.learnPrices(screen->PricesInt);
    IntStore& store = w.store();
    // True only if the button was found and the tap went through, so the callers can store the
    // result as a latch and a failed tap is simply retried next frame.
    const auto tapOn = [&](std::string_view operation, std::string doing) {
        Object* button = buttonCalling(w, operation);
        if (button && hands.tap(*button)) {
            doing_ = std::move(doing);
            return true;
        }
        return false;
    };
    if (store.get(furrowdale::prefs::LevelReal) != levelToPlay(w)) {
        tapped_ = tapOn("back", "back to the map for the next level");
        return;
    }
    // Asked whether to take the recommended vehicle instead: keep the one chosen.
    if (isUp(screen->TractorObjects)) {
        tapped_ = tapOn("LoadingAndNext", "keeping the vehicle chosen");
        return;
    }
    // Must follow the question check above: start has already been tapped when the question
    // appears, and returning here first would leave it unanswered.
    if (startTapped_) {
        return; // loading, or a question is on its way
    }
    const int want = shop_.pick(store, screen->IsItDrone);
    const int shown = screen->CurrentIndex;
    // Browsing and unlocking set no latch because the screen stays open, and the state is read
    // afresh each frame. With vehicle 1 shown and 3 wanted, Next is tapped until CurrentIndex
    // reads 3.
    if (shown != want) {
        tapOn(want > shown ? "Next" : "Previous", "looking for vehicle " + std::to_string(want));
    } else if (!furrowdale::selector::unlocked(store, want)) {
        tapOn("LockButtonPressToUnlock", "unlocking vehicle " + std::to_string(want));
    } else {
        startTapped_ = tapOn("NextRace", "starting with vehicle " + std::to_string(want));
        if (!startTapped_) {
            doing_ = "waiting on the vehicle selection";
        }
    }
}

} // namespace furrow::app
