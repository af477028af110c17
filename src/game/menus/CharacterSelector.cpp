/*
 * Adapts the older selector to one ring holding tractors and drones. The level kind is read once
 * in awake into IsItDrone, and the recommendation, the browsing rule and the stored choice all
 * follow that flag. Inside the screen, index stays a position in the whole ring; it is turned into
 * a per-kind number only when the choice is stored.
 */
#include "game/menus/CharacterSelector.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/menus/SelectorParts.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/SceneNames.h"

namespace furrowdale {

using namespace selector;

FURROW_TYPE(CharacterSelector) {
    t.base<OlderVehicleSelector>();
    t.field("BlackScreen", &CharacterSelector::BlackScreen);
    t.field("IsItDrone", &CharacterSelector::IsItDrone);
    t.op("ShowRewardedVideoBothNetworks", &CharacterSelector::ShowRewardedVideoBothNetworks);
}

void CharacterSelector::awake() {
    // The flag must be set before recommended() is called, because that adds the drone offset
    // according to it.
    IsItDrone = world().store().get(prefs::OtherThanAttach) == prefs::kDroneLevel;
    recomputeRecommendation();
    index = recommended();
}

std::string CharacterSelector::unlockKey(int vehicle) const {
    return prefs::gadiKey(vehicle);
}

void CharacterSelector::place(Object& copy) const {
    copy.transform().setPosition({-2.8f, 0, -2.6f});
    copy.transform().setRotation(furrow::Quat{});
}

int CharacterSelector::recommended() const {
    // The rule counts vehicles of the level's kind; drones stand after the six tractors.
    return IsItDrone ? TratorRecomandationIndex + kFirstDrone : TratorRecomandationIndex;
}

void CharacterSelector::storeChoice() {
    auto& store = world().store();
    // On a drone level, ring index 8 is stored as 2, while tractor 3 becomes -3 and is refused. On
    // a ground level, index 8 stays 8 and fails the upper bound.
    const int choice = IsItDrone ? index - kFirstDrone : index;
    if (choice < 0 || choice >= kTractors) {
        world().log().line("CharacterSelector: vehicle " + std::to_string(index) + " is not a " +
                           (IsItDrone ? "drone" : "tractor") + "; nothing stored");
        return;
    }
    store.set(IsItDrone ? prefs::droneindex : prefs::car, choice);
}

void CharacterSelector::afterBrowse() {
    // A vehicle of the other kind can be looked at, but its start button is hidden and disabled
    // and its unlock button likewise.
    const bool wrongKind = IsItDrone ? !isDroneIndex(index) : isDroneIndex(index);
    if (wrongKind) {
        showStart(false);
        setStartUsable(false);
        if (Unlock) {
            Unlock->object().setActive(false);
            Unlock->setInteractable(false);
        }
        return;
    }
    // Back on a vehicle of the level's kind, both buttons work again.
    setStartUsable(true);
    if (Unlock) {
        Unlock->object().setActive(true);
    }
}

void CharacterSelector::setStartUsable(bool usable) const {
    if (auto* button = NextB ? NextB->getComponent<furrow::Button>() : nullptr) {
        button->setInteractable(usable);
    }
}

void CharacterSelector::leaveForShop() {
    setActive(BlackScreen, true);
    world().loadSceneAsync(std::string(scenes::MainMenu));
}

const char* CharacterSelector::dialogText() const {
    return "You already Purchased Recomended Drone for this level.Do you want to use it";
}

void CharacterSelector::dialogBanners(bool shown) {
    // Only opening the dialog hides the top banner; closing it does nothing here.
    if (AdsManager* ad = ads(); ad && shown) {
        ad->Onbannerhidetop();
    }
}

void CharacterSelector::ShowRewardedVideoBothNetworks() {
    if (AdsManager* ad = ads()) {
        ad->ShowPrimaryRewardedBackWithSecondary();
    }
}

} // namespace furrowdale
