// Unlocking with coins, the recommendation dialog, the start of the level, the rewarded video and
// the way back to the map.
#include "engine/core/World.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/menus/CharacterSlectorNewCombined.h"
#include "game/menus/SelectorParts.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/SceneNames.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/DeviceBridges.h"

namespace furrowdale {

using namespace selector;

namespace {
constexpr const char* kRecommendationQuestion =
    "You already Purchased Recomended Drone for this level.Do you want to use it";
} // namespace

// Takes the price from the balance and unlocks the current vehicle. A balance of 500 and a price
// of 300 leave 200; a balance equal to the price is enough and leaves 0. Too few coins open the
// low-coins panel and change nothing in the store.
void CharacterSlectorNewCombined::LockButtonPressToUnlock() {
    auto& store = world().store();
    // An index without a price entry becomes -1, which the test below turns into a logged refusal
    // instead of a free unlock.
    const int price = CurrentIndex >= 0 && static_cast<std::size_t>(CurrentIndex) < PricesInt.size()
                          ? PricesInt[static_cast<std::size_t>(CurrentIndex)]
                          : -1;
    const int balance = store.get(prefs::coins);
    if (price < 0) {
        world().log().line("CharacterSlectorNewCombined: vehicle " + std::to_string(CurrentIndex) +
                           " has no price; nothing unlocked");
    } else if (balance < price) {
        OpenShop();
    } else {
        store.set(prefs::coins, balance - price);
        store.set(prefs::gadiKey(CurrentIndex), prefs::kUnlocked);
        showCoins();
        furrow::logAnalyticsEvent(world(), IsItDrone ? events::dronePurchased(CurrentIndex)
                                                     : events::tractorPurchased(CurrentIndex));
    }
    // Redrawn after each outcome; following a purchase this hides the price and swaps the unlock
    // button for the start button.
    showPrice();
    UnlockCheckIndex();
}

void CharacterSlectorNewCombined::NextRace() {
    const int level = world().store().get(prefs::LevelReal);
    // Levels 1 and 4 start with the chosen vehicle without offering the recommended one.
    if (CurrentIndex == RecomendedIndex || level == 1 || level == 4) {
        LoadingAndNext();
    } else {
        TractorRecomandation();
    }
}

void CharacterSlectorNewCombined::TractorRecomandation() {
    // The dialog is offered only when the recommended vehicle is already unlocked; otherwise the
    // level starts at once with the player's own choice.
    if (unlockedNow(RecomendedIndex)) {
        if (TexTOfRecomendation) {
            TexTOfRecomendation->setText(kRecommendationQuestion);
        }
        if (AdsManager* ad = ads()) {
            ad->Onbannerhidetop();
        }
        // REcomendedFunYes acts only after this is set, so a yes before the dialog has been
        // offered does nothing.
        Purchased = true;
        setActive(TractorObjects, true);
        showOnly(RecomandationTractor, RecomendedIndex);
    } else {
        setActive(TractorObjects, false);
        LoadingAndNext();
    }
}

void CharacterSlectorNewCombined::REcomendedFunYes() {
    if (!Purchased) {
        return;
    }
    // The index must change before LoadingAndNext, which stores whatever CurrentIndex holds.
    CurrentIndex = RecomendedIndex;
    LoadingAndNext();
}

void CharacterSlectorNewCombined::TractorRecomandationClose() {
    setActive(TractorObjects, false);
}

// Stores the choice, shows the loading panel and opens the level after kLevelLoadDelay. Drone 8 is
// stored as 2 under droneindex and tractor 3 as 3 under car. A vehicle of the other kind is logged
// and not stored, yet the level still opens, with the choice stored earlier.
void CharacterSlectorNewCombined::LoadingAndNext() {
    auto& store = world().store();
    if (AdsManager* ad = ads()) {
        ad->Onloadinggame();
        ad->OnShowBannerTop();
    }
    // The level scenes read drones as 0 to 5 under their own key.
    const auto key = IsItDrone ? prefs::droneindex : prefs::car;
    const int choice = IsItDrone ? CurrentIndex - kFirstDrone : CurrentIndex;
    if (choice >= 0 && choice < kTractors) {
        store.set(key, choice);
    } else {
        world().log().line("CharacterSlectorNewCombined: vehicle " + std::to_string(CurrentIndex) +
                           " is not a " + (IsItDrone ? "drone" : "tractor") + "; " + std::string(key) +
                           " left as it was");
    }
    showLoading(world(), soundsource, LoadingPanel);
    // The delayed call is found by name, so this string must match the registered operation.
    invoke("DelayLevelOpen", kLevelLoadDelay);
    TractorRecomandationClose();
}

void CharacterSlectorNewCombined::DelayLevelOpen() {
    openLevelScene(world(), "CharacterSlectorNewCombined", LoadingPanel);
}

void CharacterSlectorNewCombined::back() {
    playClick(soundsource);
    world().loadScene(std::string(scenes::LevelSelect));
}

void CharacterSlectorNewCombined::OpenShop() {
    if (AdsManager* ad = ads()) {
        ad->Onbannerhidetop();
    }
    OpenLowNumberOfCoinPanel();
}

void CharacterSlectorNewCombined::OpenLowNumberOfCoinPanel() {
    setActive(PanelOfLowCoins, true);
}

void CharacterSlectorNewCombined::OpenLowNumberOfCoinPanelClose() {
    setActive(PanelOfLowCoins, false);
}

void CharacterSlectorNewCombined::ShowRewardedVideoBothNetworks() {
    if (AdsManager* ad = ads()) {
        ad->ShowPrimaryRewardedBackWithSecondary();
    }
}

void CharacterSlectorNewCombined::FinishResultOfRewardMainMenu() {
    auto& store = world().store();
    // The reward is added to the balance now in the store, not to the number on screen, and
    // showCoins then redraws it.
    store.set(prefs::coins, addCoins(store.get(prefs::coins), kRewardCoins));
    showCoins();
    showToast(world(), "Reward has been Added");
}

void CharacterSlectorNewCombined::DeleteALL() {
    // Empties the whole store, coins and unlocks included. The screen is not redrawn here, so it
    // goes on showing the old values.
    world().store().clearAll();
}

} // namespace furrowdale
