/*
 * Sets up the vehicle ring and handles browsing through it. start fixes the level kind, the
 * recommendation and the ring length, then shows the recommended vehicle; Next and Previous move
 * CurrentIndex and redraw display, marks, buttons, stats and price from it. CurrentIndex,
 * RecomendedIndex and IsItDrone are the state shared with the unlocking and starting operations.
 * Lock state is read from the store whenever it is needed, so a purchase shows as soon as the
 * buttons and price are redrawn. checkSceneData reports scene lists that do not fit the ring.
 */
#include "game/menus/CharacterSlectorNewCombined.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/menus/SelectorParts.h"
#include "game/progress/LevelCatalogue.h"
#include "game/progress/PrefKeys.h"
#include "game/services/DeviceBridges.h"

namespace furrowdale {

using namespace selector;

namespace {

// Compares the scene's lists with the number of displays in charcter, which sets the size of the
// ring. It reports faults and changes nothing; most checks go on after a fault, so several can be
// reported together.
void checkSceneData(const CharacterSlectorNewCombined& s, furrow::DataFaults& faults) {
    const std::size_t vehicles = s.charcter.size();
    if (vehicles == 0) {
        faults.fault("charcter", "needs the vehicle displays, has none");
    }
    for (std::size_t i = 0; i < vehicles; ++i) {
        if (!s.charcter[i]) {
            faults.fault("charcter", "entry " + std::to_string(i) + " is empty");
        }
    }
    auto perVehicle = [&](std::string_view field, std::size_t have) {
        // Only a short list is a fault, since it is indexed by vehicle. Extra entries are
        // accepted.
        if (have < vehicles) {
            faults.fault(field, "needs an entry for each of the " + std::to_string(vehicles) +
                                    " vehicles, has " + std::to_string(have));
        }
    };
    perVehicle("CarSpec", s.CarSpec.size());
    perVehicle("RecomandationTractor", s.RecomandationTractor.size());
    perVehicle("PricesInt", s.PricesInt.size());
    for (std::size_t i = 0; i < s.PricesInt.size(); ++i) {
        if (s.PricesInt[i] < 0) {
            faults.fault("PricesInt", "entry " + std::to_string(i) + " is a negative price");
        }
    }
    // The list is indexed by level number starting at 1, so it needs one entry more than there are
    // levels. Returning here keeps the loop below from reading past the end.
    if (s.REcomendedIndexValue.size() < static_cast<std::size_t>(kLevelCount + 1)) {
        faults.fault("REcomendedIndexValue", "needs entries 0 to " + std::to_string(kLevelCount) + ", has " +
                                                 std::to_string(s.REcomendedIndexValue.size()));
        return;
    }
    // A level that reaches this screen is recommended a vehicle it can be played with.
    for (int level = 1; level <= kLevelCount; ++level) {
        const int v = s.REcomendedIndexValue[static_cast<std::size_t>(level)];
        const std::string entry = "entry " + std::to_string(level) + " (" + std::to_string(v) + ")";
        if (v < 0 || static_cast<std::size_t>(v) >= vehicles) {
            // The kind is compared only once the index is known to be in the ring. Recommending
            // tractor 3 for a drone level is a fault, unless the level is a direct one, which is
            // exempt from the kind rule.
            faults.fault("REcomendedIndexValue", entry + " is not a vehicle of the ring");
        } else if (!isDirectLevel(level) && isDroneIndex(v) != isDroneLevel(level)) {
            faults.fault("REcomendedIndexValue", entry + " is a " + (isDroneIndex(v) ? "drone" : "tractor") +
                                                     " for a " + (isDroneLevel(level) ? "drone" : "ground") +
                                                     " level");
        }
    }
}

} // namespace

FURROW_TYPE(CharacterSlectorNewCombined) {
    using C = CharacterSlectorNewCombined;
    t.field("charcter", &C::charcter);
    t.field("RecomendedIndex", &C::RecomendedIndex);
    t.field("CurrentIndex", &C::CurrentIndex);
    t.field("LengthOfChar", &C::LengthOfChar);
    t.field("NextButtonGO", &C::NextButtonGO);
    t.field("lockButton", &C::lockButton);
    t.field("CarSpec", &C::CarSpec);
    t.field("RecomandationTractor", &C::RecomandationTractor);
    t.field("soundsource", &C::soundsource);
    t.field("PricesInt", &C::PricesInt);
    t.field("coinss", &C::coinss);
    t.field("TexTOfRecomendation", &C::TexTOfRecomendation);
    t.field("IsItDrone", &C::IsItDrone);
    t.field("PanelOfLowCoins", &C::PanelOfLowCoins);
    t.field("LoadingPanel", &C::LoadingPanel);
    t.field("TractorObjects", &C::TractorObjects);
    t.field("Purchased", &C::Purchased);
    t.field("REcomendedIndexValue", &C::REcomendedIndexValue);
    t.field("PriceText", &C::PriceText);
    t.field("PriceTextObject", &C::PriceTextObject);
    t.field("OnceTimeToastShow", &C::OnceTimeToastShow);
    t.field("RecommendedMark", &C::RecommendedMark);
    t.field("WrongKindMark", &C::WrongKindMark);

    t.op("Next", &C::Next);
    t.op("Previous", &C::Previous);
    t.op("UnlockCheckIndex", &C::UnlockCheckIndex);
    t.op("CheckSpecsOfVehicle", &C::CheckSpecsOfVehicle);
    t.op("LockButtonPressToUnlock", &C::LockButtonPressToUnlock);
    t.op("NextRace", &C::NextRace);
    t.op("TractorRecomandation", &C::TractorRecomandation);
    t.op("REcomendedFunYes", &C::REcomendedFunYes);
    t.op("TractorRecomandationClose", &C::TractorRecomandationClose);
    t.op("LoadingAndNext", &C::LoadingAndNext);
    t.op("DelayLevelOpen", &C::DelayLevelOpen);
    t.op("back", &C::back);
    t.op("OpenShop", &C::OpenShop);
    t.op("OpenLowNumberOfCoinPanel", &C::OpenLowNumberOfCoinPanel);
    t.op("OpenLowNumberOfCoinPanelClose", &C::OpenLowNumberOfCoinPanelClose);
    t.op("ShowRewardedVideoBothNetworks", &C::ShowRewardedVideoBothNetworks);
    t.op("FinishResultOfRewardMainMenu", &C::FinishResultOfRewardMainMenu);
    t.op("DeleteALL", &C::DeleteALL);

    // Registers the check with the type, beside the fields it reads.
    t.check(&checkSceneData);
}

// The order matters: the level kind comes first because the recommendation may fall back on it,
// the unlocks come before the lock state is read, and LengthOfChar comes before showDisplay, whose
// hiding loop runs up to it.
void CharacterSlectorNewCombined::start() {
    auto& store = world().store();
    // Any other stored value leaves IsItDrone as the scene data set it.
    const int kind = store.get(prefs::OtherThanAttach);
    if (kind == prefs::kDroneLevel) {
        IsItDrone = true;
    } else if (kind == prefs::kGroundLevel) {
        IsItDrone = false;
    }
    showCoins();
    AdsManager* ad = ads();
    if (ad) {
        ad->OnbannerhidebottomLeft();
    }
    RecomendedIndex = recommendationForLevel();

    // The first tractor and the first drone are unlocked on each start, so either kind of level
    // has a vehicle to take without coins, even after the store has been cleared.
    store.set(prefs::gadiKey(0), prefs::kUnlocked);
    store.set(prefs::gadiKey(kFirstDrone), prefs::kUnlocked);

    LengthOfChar = static_cast<int>(charcter.size());
    CurrentIndex = RecomendedIndex;
    showDisplay();
    // The kind rule waits for the first browse: the screen opens on a vehicle of the level's kind.
    showButtonsForLock();

    if (ad) {
        ad->OnShowBannerTop();
        ad->Onbannerrectanglehideleftright();
    }
    showOnly(CarSpec, CurrentIndex);
    if (ad) {
        ad->OnShowBannerTop();
    }
    setActive(LoadingPanel, false);
    showPrice();
}

// Returns the level's entry from REcomendedIndexValue if both the level and the vehicle are in
// range. It measures charcter itself, because start calls it before LengthOfChar is set.
int CharacterSlectorNewCombined::recommendationForLevel() const {
    const int level = world().store().get(prefs::LevelReal);
    const int length = static_cast<int>(charcter.size());
    if (level >= 1 && static_cast<std::size_t>(level) < REcomendedIndexValue.size()) {
        const int v = REcomendedIndexValue[static_cast<std::size_t>(level)];
        if (v >= 0 && v < length) {
            return v;
        }
    }
    // With 12 displays a drone level falls back to vehicle 6. With only 6 displays there is no
    // index 6, so it falls back to 0, as a ground level does.
    const int fallback = IsItDrone && length > kFirstDrone ? kFirstDrone : 0;
    world().log().line("CharacterSlectorNewCombined: no recommended vehicle for stored LevelReal " +
                       std::to_string(level) + "; starting on vehicle " + std::to_string(fallback));
    return fallback;
}

// --- Browsing -------------------------------------------------------------------------------------

void CharacterSlectorNewCombined::Next() {
    // With no displays there is no ring to step round, so the index stays put.
    if (LengthOfChar <= 0) {
        return;
    }
    CurrentIndex = stepRound(CurrentIndex, +1, LengthOfChar);
    showDisplay();
    showPrice();
    // Must follow the index change, as the buttons are worked out from the new CurrentIndex.
    UnlockCheckIndex();
    CheckSpecsOfVehicle();
    wrongKindToast("You can not use Tractor for this level! please Select Drone",
                   "You can not use Drone for this level! please Select Tractor");
}

void CharacterSlectorNewCombined::Previous() {
    if (LengthOfChar <= 0) {
        return;
    }
    CurrentIndex = stepRound(CurrentIndex, -1, LengthOfChar);
    showDisplay();
    UnlockCheckIndex();
    CheckSpecsOfVehicle();
    showPrice();
    wrongKindToast("You could not use Tractor for this level! please Select Drone",
                   "You could not use Drone for this level! please Select Tractor");
}

// Lock state is applied first and the kind rule second, so the kind rule wins: an unlocked drone
// on a ground level still gets no start button, and a locked one no unlock button.
void CharacterSlectorNewCombined::UnlockCheckIndex() {
    showButtonsForLock();
    if (wrongKind(CurrentIndex)) {
        // Looked at, not taken: neither unlocked nor started here.
        setActive(NextButtonGO, false);
        setActive(lockButton, false);
    }
}

void CharacterSlectorNewCombined::CheckSpecsOfVehicle() {
    showOnly(CarSpec, CurrentIndex);
}

void CharacterSlectorNewCombined::wrongKindToast(const char* tractorText, const char* droneText) {
    // One toast is shown until the flag is cleared, whichever direction the player browses;
    // nothing here clears it.
    if (OnceTimeToastShow) {
        return;
    }
    if (IsItDrone && !isDroneIndex(CurrentIndex)) {
        OnceTimeToastShow = true;
        // For a ground level the toast covers vehicles 6 to 11; an index above 11 gives none and
        // leaves the flag unset.
        showToast(world(), tractorText);
    } else if (!IsItDrone && isDroneIndex(CurrentIndex) && CurrentIndex <= 11) {
        OnceTimeToastShow = true;
        showToast(world(), droneText);
    }
}

// --- What the operations share --------------------------------------------------------------------

bool CharacterSlectorNewCombined::unlockedNow(int vehicle) const {
    return unlocked(world().store(), vehicle);
}

// On a drone level, vehicle 3 is of the wrong kind and vehicle 8 is not; on a ground level it is
// the other way round.
bool CharacterSlectorNewCombined::wrongKind(int vehicle) const {
    return IsItDrone ? !isDroneIndex(vehicle) : isDroneIndex(vehicle);
}

// Hides the whole ring before showing one display, so whatever was visible earlier cannot stay on.
// LengthOfChar is a public field that can differ from the list, so the loop is bounded by both.
void CharacterSlectorNewCombined::showDisplay() {
    for (int i = 0; i < LengthOfChar && static_cast<std::size_t>(i) < charcter.size(); ++i) {
        setActive(charcter[static_cast<std::size_t>(i)], false);
    }
    if (CurrentIndex >= 0 && static_cast<std::size_t>(CurrentIndex) < charcter.size()) {
        setActive(charcter[static_cast<std::size_t>(CurrentIndex)], true);
    }
    showMarks();
}

void CharacterSlectorNewCombined::showMarks() {
    // Both marks are set on each redraw, so one left on by the previous vehicle is cleared.
    setActive(RecommendedMark, CurrentIndex == RecomendedIndex);
    setActive(WrongKindMark, wrongKind(CurrentIndex));
}

// Exactly one of the two buttons is asked to show, by lock state alone. Callers that need the kind
// rule go through UnlockCheckIndex.
void CharacterSlectorNewCombined::showButtonsForLock() {
    const bool open = unlockedNow(CurrentIndex);
    setActive(NextButtonGO, open);
    setActive(lockButton, !open);
}

void CharacterSlectorNewCombined::showPrice() {
    // An unlocked vehicle has nothing to pay, so the whole price object is hidden and its text
    // left alone.
    if (unlockedNow(CurrentIndex)) {
        setActive(PriceTextObject, false);
        return;
    }
    setActive(PriceTextObject, true);
    // A vehicle without an entry in PricesInt keeps the text set before.
    if (PriceText && CurrentIndex >= 0 && static_cast<std::size_t>(CurrentIndex) < PricesInt.size()) {
        PriceText->setText(std::to_string(PricesInt[static_cast<std::size_t>(CurrentIndex)]));
    }
}

void CharacterSlectorNewCombined::showCoins() {
    // Reads the balance from the store, so call it after the new balance has been written.
    if (coinss) {
        coinss->setText(std::to_string(world().store().get(prefs::coins)));
    }
}

AdsManager* CharacterSlectorNewCombined::ads() const {
    return AdsManager::instance(world());
}

} // namespace furrowdale
