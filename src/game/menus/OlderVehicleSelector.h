#pragma once
// What the two older vehicle-selection screens, CharacterSelector and CharacterSelector1, have in
// common: a ring of vehicle copies made from templates when the screen starts, a price of 500
// coins per index, the coins held by the screen, the indices opened in this visit, and the
// recommendation by level number. Each screen says where its unlocks and its choice are stored.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

#include <string>
#include <vector>

namespace furrow {
class AudioSource;
class Button;
class Text;
} // namespace furrow

namespace furrowdale {

class AdsManager;

class OlderVehicleSelector : public furrow::Behaviour {
  public:
    template <class T>
    using Ref = furrow::Ref<T>;
    using Object = furrow::Object;

    static constexpr int kPricePerIndex = 500;

    // --- Scene data ----------------------------------------------------------------------------
    std::vector<Ref<Object>> characters; // templates, one per vehicle index
    Ref<furrow::AudioSource> soundsource;
    std::vector<Ref<Object>> CarSpecs;
    Ref<Object> CarPriceBgImg;
    Ref<Object> LoadingPanel;
    Ref<Object> NextB; // the start button
    Ref<furrow::Button> Unlock;
    std::vector<Ref<Object>> characterList; // the copies: the ring
    int index = 0;
    int coins = 0;
    Ref<furrow::Text> coinss;
    Ref<furrow::Text> CoinsNeededForCar;
    std::vector<int> open; // indices that may be started in this visit
    Ref<Object> PanelOfLowCoins;
    Ref<Object> TractorObjects; // the recommendation dialog
    std::vector<Ref<Object>> RecomandationTractor;
    bool Purchased = false;
    Ref<furrow::Text> TexTOfRecomendation;

    void unlock();
    void UnclockCarCheck();
    void Next();
    void Previous();
    void NextRace();
    void TractorRecomandation();
    void REcomendedFunYes();
    void TractorRecomandationClose();
    void LoadingAndNext();
    void DelayLevelOpen();
    void back();
    void GoToShop();
    void OpenLowNumberOfCoinPanel();
    void CloseLowNumberOfCoinPanel();

    // The recommended vehicle for level `level`, before any adjustment of the screen's own;
    // `previous` stands for levels below 2.
    static int recommendationRule(int level, int previous);

  protected:
    void start() override;
    void update() override;
    void onDestroy() override;

    // The unlock key of a vehicle index of this screen.
    virtual std::string unlockKey(int vehicle) const = 0;
    // Whether the screen starts the level with this index (the kind rule of the screen).
    virtual bool takeable(int vehicle) const { return vehicle >= 0; }
    // Where the copies stand.
    virtual void place(Object& copy) const = 0;
    // The recommended index in this screen's numbering.
    virtual int recommended() const { return TratorRecomandationIndex; }
    virtual void storeChoice() = 0;
    virtual void afterBrowse() {}
    virtual void beforeCopies() {}
    virtual void leaveForShop() = 0;
    virtual const char* dialogText() const = 0;
    virtual void closeDialogAfterStart() { TractorRecomandationClose(); }
    virtual void dialogBanners(bool shown) = 0;
    virtual void loadingBanners();

    bool unlockedHere(int vehicle) const;
    bool isOpen(int vehicle) const;
    void openIndex(int vehicle);
    void showStart(bool shown) const;
    void browse(int step);
    void recomputeRecommendation();
    AdsManager* ads() const;

    int TratorRecomandationIndex = 0;
};

} // namespace furrowdale
