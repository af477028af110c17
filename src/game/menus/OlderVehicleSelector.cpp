/*
 * Drives a vehicle-selection screen: it makes hidden copies of the template vehicles, shows one at
 * a time, sells locked ones for coins and starts the level with the one chosen. The shared state
 * is `index`: browsing moves it, and the price, the specs and the start button follow. `open`
 * lists what may be started in this visit, while the store remembers unlocks between visits.
 * NextRace() goes straight to loading or through the recommendation dialog first. Storage keys,
 * placement of the copies and the way to the shop come from the derived screen.
 */
#include "game/menus/OlderVehicleSelector.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/menus/SelectorParts.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/SceneNames.h"

#include <algorithm>

namespace furrowdale {

using namespace selector;

FURROW_TYPE(OlderVehicleSelector) {
    using S = OlderVehicleSelector;
    t.field("characters", &S::characters);
    t.field("soundsource", &S::soundsource);
    t.field("CarSpecs", &S::CarSpecs);
    t.field("CarPriceBgImg", &S::CarPriceBgImg);
    t.field("LoadingPanel", &S::LoadingPanel);
    t.field("NextB", &S::NextB);
    t.field("Unlock", &S::Unlock);
    t.field("characterList", &S::characterList);
    t.field("index", &S::index);
    t.field("coins", &S::coins);
    t.field("coinss", &S::coinss);
    t.field("CoinsNeededForCar", &S::CoinsNeededForCar);
    t.field("open", &S::open);
    t.field("PanelOfLowCoins", &S::PanelOfLowCoins);
    t.field("TractorObjects", &S::TractorObjects);
    t.field("RecomandationTractor", &S::RecomandationTractor);
    t.field("Purchased", &S::Purchased);
    t.field("TexTOfRecomendation", &S::TexTOfRecomendation);

    t.op("unlock", &S::unlock);
    t.op("UnclockCarCheck", &S::UnclockCarCheck);
    t.op("Next", &S::Next);
    t.op("Previous", &S::Previous);
    t.op("NextRace", &S::NextRace);
    t.op("TractorRecomandation", &S::TractorRecomandation);
    t.op("REcomendedFunYes", &S::REcomendedFunYes);
    t.op("TractorRecomandationClose", &S::TractorRecomandationClose);
    t.op("LoadingAndNext", &S::LoadingAndNext);
    t.op("DelayLevelOpen", &S::DelayLevelOpen);
    t.op("back", &S::back);
    t.op("GoToShop", &S::GoToShop);
    t.op("OpenLowNumberOfCoinPanel", &S::OpenLowNumberOfCoinPanel);
    t.op("CloseLowNumberOfCoinPanel", &S::CloseLowNumberOfCoinPanel);
}

// Levels 2 to 5 give level - 1, so level 4 recommends vehicle 3. Above 5 the remainder keeps the
// result within 0 to 5: level 6 gives 0 and level 11 gives 5. Below 2 the earlier recommendation
// stands.
int OlderVehicleSelector::recommendationRule(int level, int previous) {
    if (level >= 2 && level <= 5) {
        return level - 1;
    }
    if (level > 5) {
        return level % 6;
    }
    return previous;
}

void OlderVehicleSelector::recomputeRecommendation() {
    TratorRecomandationIndex =
        recommendationRule(world().store().get(prefs::LevelReal), TratorRecomandationIndex);
}

void OlderVehicleSelector::start() {
    auto& store = world().store();
    recomputeRecommendation();
    if (soundsource) {
        const int sound = store.get(prefs::Sound);
        if (sound == prefs::kSoundOn) {
            soundsource->volume = 1;
        } else if (sound == prefs::kSoundOff) {
            soundsource->volume = 0;
        }
    }
    AdsManager* ad = ads();
    if (ad) {
        ad->OnShowBannerTop();
        ad->Onbannerrectanglehideleftright();
        ad->OnShowBannerTop();
    }
    setActive(LoadingPanel, false);
    coins = store.get(prefs::coins);
    // `open` is also a scene field, so entries that came with the scene are dropped before the
    // unlock check below.
    open.clear();
    beforeCopies();

    // An empty template still takes a place in the ring, because prices, specs and unlock keys go
    // by the same index; leaving it out would shift the vehicles after it. Copies start hidden,
    // and the current one is shown at the end.
    for (const auto& original : characters) {
        if (!original) {
            characterList.emplace_back();
            continue;
        }
        Object& copy = world().instantiate(*original);
        place(copy);
        copy.setActive(false);
        characterList.emplace_back(&copy);
    }
    showOnly(CarSpecs, -1);
    const int length = static_cast<int>(characterList.size());
    // With no vehicles at all the index also becomes 0, which is still outside the ring; that is
    // why the size is tested again before a vehicle is shown.
    if (index < 0 || index >= length) {
        world().log().line(object().name() + ": vehicle " + std::to_string(index) +
                           " is not in the ring of " + std::to_string(length) + "; showing vehicle 0");
        index = 0;
    }

    // Opening the screen never spends coins: a vehicle unlocked before is open, a locked one waits
    // for the unlock button.
    if (unlockedHere(index)) {
        openIndex(index);
    }
    showStart(isOpen(index));

    if (static_cast<std::size_t>(index) < characterList.size()) {
        setActive(characterList[static_cast<std::size_t>(index)], true);
    }
    showOnly(CarSpecs, index);
    if (ad) {
        ad->OnbannerhidebottomLeft();
    }
}

void OlderVehicleSelector::update() {
    if (coinss) {
        coinss->setText(std::to_string(coins));
    }
    // The start button's own state is the sign of an open vehicle: while it is hidden, the price
    // shows and the unlock button works. Index 3 costs 3 * 500 = 1500 coins.
    const bool startShown = NextB && NextB->activeSelf();
    if (!startShown) {
        if (CoinsNeededForCar) {
            CoinsNeededForCar->setText(std::to_string(index * kPricePerIndex));
        }
        setActive(CarPriceBgImg, true);
    } else {
        setActive(CarPriceBgImg, false);
    }
    if (Unlock) {
        Unlock->setInteractable(!startShown);
    }
}

void OlderVehicleSelector::onDestroy() {
    if (AdsManager* ad = ads()) {
        ad->Onbannerrectanglehideleftright();
    }
}

// --- Unlocking ------------------------------------------------------------------------------------

void OlderVehicleSelector::unlock() {
    playClick(soundsource);
    const int price = index * kPricePerIndex;
    if (unlockedHere(index)) {
        // Bought before: opening it again costs nothing.
        openIndex(index);
        showStart(true);
    } else if (coins >= price) {
        // With 1200 coins, vehicle 2 costs 1000 and leaves 200. Both the balance and the unlock
        // are stored, so the purchase outlasts this screen. Vehicle 3 would cost 1500, and the
        // branch below would log 300 more coins needed.
        openIndex(index);
        showStart(true);
        coins -= price;
        auto& store = world().store();
        store.set(prefs::coins, coins);
        store.set(unlockKey(index), prefs::kUnlocked);
    } else {
        showStart(false);
        OpenLowNumberOfCoinPanel();
        world().log().line("Not enough Coins! You need " + std::to_string(price - coins) + " more Coins");
    }
}

// Takes a vehicle bought on an earlier visit into `open`, so browsing to it brings up the start
// button without a press on unlock.
void OlderVehicleSelector::UnclockCarCheck() {
    if (index > 0 && unlockedHere(index)) {
        showStart(true);
        openIndex(index);
    }
}

bool OlderVehicleSelector::unlockedHere(int vehicle) const {
    // Index 0 is free and never stored.
    return vehicle == 0 || (vehicle > 0 && world().store().get(unlockKey(vehicle)) == prefs::kUnlocked);
}

bool OlderVehicleSelector::isOpen(int vehicle) const {
    return std::find(open.begin(), open.end(), vehicle) != open.end();
}

void OlderVehicleSelector::openIndex(int vehicle) {
    if (!isOpen(vehicle)) {
        open.push_back(vehicle);
    }
}

void OlderVehicleSelector::showStart(bool shown) const {
    setActive(NextB, shown);
}

// --- Browsing -------------------------------------------------------------------------------------

void OlderVehicleSelector::Next() {
    browse(+1);
}

void OlderVehicleSelector::Previous() {
    browse(-1);
}

void OlderVehicleSelector::browse(int step) {
    playClick(soundsource);
    const int length = static_cast<int>(characterList.size());
    // An empty ring has no index to step to, and the lookup after the step has no range check of
    // its own.
    if (length == 0) {
        return;
    }
    if (index >= 0 && index < length) {
        setActive(characterList[static_cast<std::size_t>(index)], false);
    }
    index = stepRound(index, step, length);
    setActive(characterList[static_cast<std::size_t>(index)], true);
    showOnly(CarSpecs, index);
    if (isOpen(index)) {
        showStart(true);
    } else {
        showStart(false);
        UnclockCarCheck();
    }
    UnclockCarCheck();
    afterBrowse();
}

// --- Starting -------------------------------------------------------------------------------------

void OlderVehicleSelector::NextRace() {
    playClick(soundsource);
    // On level 1, or with the recommended vehicle already chosen, there is nothing to suggest and
    // the dialog is skipped.
    if (index == recommended() || world().store().get(prefs::LevelReal) == 1) {
        LoadingAndNext();
    } else {
        TractorRecomandation();
    }
}

void OlderVehicleSelector::TractorRecomandation() {
    recomputeRecommendation();
    const int rec = recommended();
    // A vehicle is suggested only if it is already unlocked; otherwise the level starts with the
    // player's own choice. dialogBanners() runs in both cases and is told which it was.
    const bool shown = unlockedHere(rec);
    if (shown) {
        if (TexTOfRecomendation) {
            TexTOfRecomendation->setText(dialogText());
        }
        Purchased = true;
        setActive(TractorObjects, true);
        showOnly(RecomandationTractor, rec);
    } else {
        setActive(TractorObjects, false);
        LoadingAndNext();
    }
    dialogBanners(shown);
}

void OlderVehicleSelector::REcomendedFunYes() {
    if (!Purchased) {
        return;
    }
    // The index has to change before LoadingAndNext(), which calls storeChoice().
    index = recommended();
    LoadingAndNext();
}

void OlderVehicleSelector::TractorRecomandationClose() {
    setActive(TractorObjects, false);
}

void OlderVehicleSelector::loadingBanners() {
    if (AdsManager* ad = ads()) {
        ad->Onloadinggame();
        ad->OnShowBannerTop();
    }
}

void OlderVehicleSelector::LoadingAndNext() {
    loadingBanners();
    // The choice is stored before the level load is scheduled, so it is in place when the next
    // scene opens. The load waits for kLevelLoadDelay, with the loading panel already requested.
    storeChoice();
    showLoading(world(), soundsource, LoadingPanel);
    invoke("DelayLevelOpen", kLevelLoadDelay);
    closeDialogAfterStart();
}

void OlderVehicleSelector::DelayLevelOpen() {
    openLevelScene(world(), object().name(), LoadingPanel);
}

void OlderVehicleSelector::back() {
    playClick(soundsource);
    world().loadScene(std::string(scenes::LevelSelect));
}

void OlderVehicleSelector::GoToShop() {
    // MainMenuController::start() reads and clears this flag and then opens its shop, so it must
    // be set before the screen is left.
    world().store().set(prefs::toshop, prefs::kToShopOpen);
    leaveForShop();
}

void OlderVehicleSelector::OpenLowNumberOfCoinPanel() {
    setActive(PanelOfLowCoins, true);
}

void OlderVehicleSelector::CloseLowNumberOfCoinPanel() {
    setActive(PanelOfLowCoins, false);
}

AdsManager* OlderVehicleSelector::ads() const {
    return AdsManager::instance(world());
}

} // namespace furrowdale
