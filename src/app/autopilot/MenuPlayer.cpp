#include "app/autopilot/MenuPlayer.h"

#include "app/autopilot/Hands.h"
#include "app/autopilot/LevelScan.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/menus/MainMenuController.h"
#include "game/progress/LevelCatalogue.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/SceneNames.h"
#include "game/progress/levenew.h"

#include <algorithm>

namespace furrow::app {

namespace {

// The first shown, interactable button whose press runs `operation`.
Object* buttonCalling(World& w, std::string_view operation) {
    return w.activeScene().findFirst([&](const Object& o) {
        auto* button = o.getComponent<Button>();
        return button && button->isInteractable() &&
               std::any_of(button->onClick.begin(), button->onClick.end(),
                           [&](const Binding& b) { return b.operation && b.operation->name == operation; });
    });
}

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

void MenuPlayer::playMap(World& w, Hands& hands) {
    auto* map = w.findObjectOfType<furrowdale::levenew>();
    if (!map || !map->started()) {
        return;
    }
    const int level = std::clamp(w.store().get(furrowdale::prefs::clear), 1, furrowdale::kLevelCount);
    const auto k = static_cast<std::size_t>(level - 1);
    Object* button = k < map->btn.size() && map->btn[k] ? offered(&map->btn[k]->object()) : nullptr;
    if (button && hands.tap(*button)) {
        doing_ = "choosing level " + std::to_string(level);
        tapped_ = true;
    }
}

void MenuPlayer::playVehicleSelection(World& w, Hands& hands) {
    // Start with the vehicle on show; when the screen asks whether to take the recommended one
    // instead, take it. Either way the level loads.
    if (Object* yes = buttonCalling(w, "REcomendedFunYes"); yes && hands.tap(*yes)) {
        doing_ = "taking the recommended vehicle";
        tapped_ = true;
        return;
    }
    if (!startTapped_) {
        if (Object* start = buttonCalling(w, "NextRace"); start && hands.tap(*start)) {
            doing_ = "starting with the vehicle on show";
            startTapped_ = true;
            return;
        }
        doing_ = "waiting on the vehicle selection";
    }
}

} // namespace furrow::app
