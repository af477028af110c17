#pragma once
// The vehicle-selection screen ("CarSelection"): every vehicle of the game in one ring, tractors
// 0 to 5 and drones 6 to 11, shown one at a time with its stats panel and, while it is
// locked, its coin price. Only vehicles of the coming level's kind can be unlocked or taken.
//
// Set-up and browsing: CharacterSlectorNewCombined.cpp; unlocking, the recommendation, the
// start, the reward and the way out: CharacterSlectorNewCombinedStart.cpp.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

#include <string>
#include <vector>

namespace furrow {
class AudioSource;
class Text;
} // namespace furrow

namespace furrowdale {

class AdsManager;

class CharacterSlectorNewCombined : public furrow::Behaviour {
  public:
    template <class T>
    using Ref = furrow::Ref<T>;
    using Object = furrow::Object;

    // --- Scene data, in declaration order ------------------------------------------------------
    std::vector<Ref<Object>> charcter; // the vehicle displays, by vehicle index
    int RecomendedIndex = 0;
    int CurrentIndex = 0;
    int LengthOfChar = 0;
    Ref<Object> NextButtonGO; // the start button
    Ref<Object> lockButton;   // the unlock button
    std::vector<Ref<Object>> CarSpec;
    std::vector<Ref<Object>> RecomandationTractor;
    Ref<furrow::AudioSource> soundsource;
    std::vector<int> PricesInt;
    Ref<furrow::Text> coinss;
    Ref<furrow::Text> TexTOfRecomendation;
    bool IsItDrone = false;
    Ref<Object> PanelOfLowCoins;
    Ref<Object> LoadingPanel;
    Ref<Object> TractorObjects; // the recommendation dialog
    bool Purchased = false;
    std::vector<int> REcomendedIndexValue; // by level number; entry 0 is never read
    Ref<furrow::Text> PriceText;
    Ref<Object> PriceTextObject;
    bool OnceTimeToastShow = false;
    // The screen's own marks, beyond the above: a ribbon over the recommended vehicle, and a note
    // where the buttons stand while a vehicle of the other kind is on show.
    Ref<Object> RecommendedMark;
    Ref<Object> WrongKindMark;

    // --- Browsing (CharacterSlectorNewCombined.cpp) ---------------------------------------------
    void Next();
    void Previous();
    void UnlockCheckIndex();
    void CheckSpecsOfVehicle();

    // --- Unlock, start and the way out (CharacterSlectorNewCombinedStart.cpp) -------------------
    void LockButtonPressToUnlock();
    void NextRace();
    void TractorRecomandation();
    void REcomendedFunYes();
    void TractorRecomandationClose();
    void LoadingAndNext();
    void DelayLevelOpen();
    void back();
    void OpenShop();
    void OpenLowNumberOfCoinPanel();
    void OpenLowNumberOfCoinPanelClose();
    void ShowRewardedVideoBothNetworks();
    void FinishResultOfRewardMainMenu();
    void DeleteALL();

  protected:
    void start() override;

  private:
    bool unlockedNow(int vehicle) const;
    bool wrongKind(int vehicle) const;
    void showDisplay();
    void showPrice();
    void showButtonsForLock();
    void showCoins();
    void showMarks();
    void wrongKindToast(const char* tractorText, const char* droneText);
    int recommendationForLevel() const;
    AdsManager* ads() const;
};

} // namespace furrowdale
