/*
 * Runs the game's banners, interstitials and videos over a primary and a secondary ad network,
 * either of which may be absent. awake() records the manager as its world's instance and starts
 * the secondary network; start() then starts the primary one, hooks up the rewarded video and
 * requests the interstitials, with the banners and the second interstitial following after short
 * delays. The operations registered at the end show what is loaded, and some request an ad when
 * nothing is. Managers of one world share an AdsManagerClassState, which holds the current one and
 * the one kept across scenes.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/sdk/Config.h"
#include "engine/sdk/SdkServices.h"

namespace furrowdale {

using namespace furrow;

// Copies settings only. Ad slots and the unsubscribe list stay with the original, so a copy
// neither shares banners nor undoes the original's subscriptions when it is destroyed.
AdsManager::AdsManager(const AdsManager& other)
    : Behaviour(other), secondaryid(other.secondaryid), SkyboxesRandom(other.SkyboxesRandom),
      zoneId(other.zoneId) {}

// Held by the world rather than in a static, so two worlds never see each other's manager.
AdsManagerClassState& AdsManager::classState(World& world) {
    return world.classState<AdsManagerClassState>();
}

// The manager that woke last; once that one is destroyed, the one kept across scenes, if there is
// one.
AdsManager* AdsManager::instance(World& world) {
    return classState(world).instance.get();
}

// Turns true at the first awake() and is not reset by onDestroy(), so it says that a manager has
// existed, not that one exists now.
bool AdsManager::created(World& world) {
    return classState(world).created;
}

// Matches by type name and returns the first hit in component order; the object keeps ownership.
// Null when it has no AudioSource.
Component* AdsManager::musicSource() const {
    for (const auto& c : object().components()) {
        if (c->type().name == "AudioSource") {
            return c.get();
        }
    }
    return nullptr;
}

// --- Life -----------------------------------------------------------------------------------------

void AdsManager::awake() {
    AdsManagerClassState& shared = classState(world());
    if (secondaryid.empty()) {
        secondaryid = Config::of(world()).videoAds.gameId;
    }
    shared.instance = this;
    // A manager in a later scene finds the network already initialised and skips this.
    if (VideoAdNetwork* video = secondary(); video && !video->isInitialized()) {
        video->initialize(secondaryid, false);
    }
    // Only the first manager of a world gets the chance to be kept. If it sits under a parent,
    // created is still set, so a second manager on a root object will end with its scene too.
    if (!shared.created) {
        if (object().parent()) {
            log("AdsManager on '" + object().path() +
                "' is not a root object, so it cannot survive scene changes; it ends with its scene");
        } else {
            world().keepAcrossScenes(object());
            shared.kept = this;
        }
        shared.created = true;
    }
}

void AdsManager::start() {
    // Without a primary network the rewarded video is not hooked up, and the requests below return
    // without doing anything.
    if (AdNetwork* ads = primary()) {
        ads->setAppPauseOnBackground(true);
        ads->initialize(Config::of(world()).primaryAds.appId);
        rewardBasedVideo = &ads->rewardedVideo();
        subscribeRewardBasedVideo();
    }
    // Slots 1 and 3 are requested at once and slot 2 after a delay of 0.4; the banners come
    // sooner, after 0.01.
    invoke("DelayOfInterstialSplash", 0.4f);
    RequestInterstitial();
    RequestInterstitialthree();
    invoke("DelaysAdInitilize", 0.01f);
}

void AdsManager::onDestroy() {
    // The undo closures refer to events inside the RewardedVideo, so that must still exist at this
    // point.
    for (auto& undo : unsubscribe_) {
        undo();
    }
    unsubscribe_.clear();
    AdsManagerClassState& shared = classState(world());
    // A manager already replaced by a later one leaves the shared state alone.
    if (shared.instance.get() == this) {
        // A later ad manager ends with its scene; the one kept across scenes takes over again.
        shared.instance = shared.kept.get() == this ? nullptr : shared.kept;
    }
}

// --- Set-up ---------------------------------------------------------------------------------------

void AdsManager::DelaysAdInitilize() {
    // Creates all four banners, then hides each one, since a new banner would show itself once
    // loaded. The hides must follow the creation: before it the fields are empty and hiding does
    // nothing.
    InitilizeBannerOnShowBannerRectanagleLeft();
    InitilizeOnShowBannerbottom();
    InitilizeOnShowBannerbottomLeft();
    InitilizeBannerTOP();
    Onbannerhidebottom();
    OnbannerhidebottomLeft();
    Onbannerhidetop();
    Onbannerrectanglehideleftright();
    if (Device* device = findDevice(world())) {
        device->keepScreenOn(true);
    }
}

void AdsManager::DelayOfInterstialSplash() {
    RequestInterstitialtwo();
}

void AdsManager::RequestInterstitial() {
    requestSlot(interstitial, Config::of(world()).primaryAds.interstitialUnitA, true);
}

void AdsManager::RequestInterstitialtwo() {
    // Slots 1 and 2 use the same ad unit but hold separate ads, so showing one leaves the other as
    // it was.
    requestSlot(interstitialtwoo, Config::of(world()).primaryAds.interstitialUnitA, true);
}

void AdsManager::RequestInterstitialthree() {
    // Slot 3 gets no handlers.
    requestSlot(interstitialthree, Config::of(world()).primaryAds.interstitialUnitB, false);
}

// Banners and interstitials alike load with this request, so a change here reaches every
// createBanner() and requestSlot() call.
AdRequest AdsManager::CreateAdRequest() const {
    return AdRequestBuilder()
        .addTestDevice(kSimulatorTestDevice)
        .addTestDevice("0123456789ABCDEF0123456789ABCDEF")
        .addKeyword("game")
        .setGender(AdGender::Male)
        .setBirthday({1985, 1, 1})
        .tagForChildDirectedTreatment(false)
        .addExtra("color_bg", "9B30FF")
        .build();
}

// --- Banners --------------------------------------------------------------------------------------

void AdsManager::InitilizeBannerTOP() {
    createBanner(bannerView, Config::of(world()).primaryAds.bannerTopUnit, AdSize::Banner, AdPosition::Top);
}

void AdsManager::InitilizeOnShowBannerbottom() {
    createBanner(bannerViewtwo, Config::of(world()).primaryAds.bannerBottomUnit, AdSize::Banner,
                 AdPosition::Bottom);
}

void AdsManager::InitilizeOnShowBannerbottomLeft() {
    createBanner(bannerViewBottomTwo, Config::of(world()).primaryAds.bannerBottomUnit, AdSize::Banner,
                 AdPosition::BottomLeft);
}

void AdsManager::InitilizeBannerOnShowBannerRectanagleLeft() {
    createBanner(bannerViewrectangle, Config::of(world()).primaryAds.rectangleUnit, AdSize::MediumRectangle,
                 AdPosition::BottomLeft);
}

void AdsManager::OnShowBannerTop() {
    // The field is empty until a banner has been created, and stays so without a primary network;
    // a show asked for then is not remembered. The same test guards the other show and hide
    // methods.
    if (bannerView) {
        bannerView->show();
    }
}

void AdsManager::Onbannerhidetop() {
    if (bannerView) {
        bannerView->hide();
    }
}

void AdsManager::OnShowBannerbottom() {
    if (bannerViewtwo) {
        bannerViewtwo->show();
    }
}

void AdsManager::Onbannerhidebottom() {
    if (bannerViewtwo) {
        bannerViewtwo->hide();
    }
}

void AdsManager::OnShowBannerbottomLeft() {
    if (bannerViewBottomTwo) {
        bannerViewBottomTwo->show();
    }
}

void AdsManager::OnbannerhidebottomLeft() {
    if (bannerViewBottomTwo) {
        bannerViewBottomTwo->hide();
    }
}

void AdsManager::OnShowBannerRectanagleLeft() {
    if (bannerViewrectangle) {
        bannerViewrectangle->show();
    }
}

void AdsManager::Onbannerrectanglehideleftright() {
    if (bannerViewrectangle) {
        bannerViewrectangle->hide();
    }
}

// Takes over the field of the left rectangle; createBanner() destroys that one first, so the two
// are never up together.
void AdsManager::OnShowBannerRectanagleRight() {
    // A new banner is visible once loaded: this one is left shown.
    createBanner(bannerViewrectangle, Config::of(world()).primaryAds.rectangleUnit, AdSize::MediumRectangle,
                 AdPosition::BottomRight);
}

void AdsManager::CheckBanner() {
    OnShowBannerbottom();
    OnShowBannerTop();
}

// --- Full-screen moments --------------------------------------------------------------------------

void AdsManager::Onlevelcomplete() {
    // The secondary network goes first here, with the interstitial as its stand-by. When neither
    // is ready, nothing is shown and nothing is requested.
    if (secondaryReady()) {
        showSecondaryDefault();
    } else if (loaded(interstitial)) {
        interstitial->show();
    }
}

void AdsManager::OnlevelFail() {
    Onlevelcomplete();
}

void AdsManager::Onloadinggame() {
    // Shows slot 1 if it is ready, otherwise requests it for a later moment: the ad is not shown
    // when it arrives.
    if (loaded(interstitial)) {
        interstitial->show();
    } else {
        RequestInterstitial();
    }
}

void AdsManager::Onloadingsplash() {
    Onloadinggame();
}

void AdsManager::OnHomeButton() {
    if (loaded(interstitialthree)) {
        interstitialthree->show();
    } else {
        RequestInterstitialthree();
    }
}

void AdsManager::Onlevelpause() {
    // The reverse of Onlevelcomplete(): slot 1 first, the secondary network next. Slot 1 is
    // requested only when both have nothing, so a secondary video shown in its place does not
    // refill it.
    if (loaded(interstitial)) {
        interstitial->show();
    } else if (secondaryReady()) {
        OnShowSecondaryRewardedVideoBackUp();
    } else {
        RequestInterstitial();
    }
}

void AdsManager::Onlevelquit() {
    Onlevelpause();
}

void AdsManager::OnShowInterstitialtwo() {
    if (loaded(interstitialtwoo)) {
        interstitialtwoo->show();
    } else {
        RequestInterstitialtwo();
    }
}

void AdsManager::OnShowInterstitialthree() {
    if (loaded(interstitialthree)) {
        interstitialthree->show();
    } else {
        RequestInterstitialthree();
    }
}

void AdsManager::OnShowInterstitial() {
    if (loaded(interstitial)) {
        interstitial->show();
    }
}

void AdsManager::OnShowSecondaryAds() {
    if (secondaryReady()) {
        showSecondaryDefault();
    }
}

void AdsManager::CheckInterstial() {
    Onlevelcomplete();
}

// --- Banner and interstitial handlers -------------------------------------------------------------

void AdsManager::HandleAdLoaded() {
    // All banners share these handlers, so a log line does not tell which banner it came from.
    log("HandleAdLoaded event received");
}
void AdsManager::HandleAdFailedToLoad(const std::string& message) {
    log("HandleFailedToReceiveAd event received with message: " + message);
}
void AdsManager::HandleAdOpened() {
    log("HandleAdOpened event received");
}
void AdsManager::HandleAdClosed() {
    log("HandleAdClosed event received");
}
void AdsManager::HandleAdLeftApplication() {
    log("HandleAdLeftApplication event received");
}
void AdsManager::HandleInterstitialLoaded() {
    log("HandleInterstitialLoaded event received");
}
void AdsManager::HandleInterstitialFailedToLoad(const std::string& message) {
    log("HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdsManager::HandleInterstitialOpened() {
    log("HandleInterstitialOpened event received");
}
void AdsManager::HandleInterstitialClosed() {
    log("HandleInterstitialClosed event received");
}
void AdsManager::HandleInterstitialLeftApplication() {
    log("HandleInterstitialLeftApplication event received");
}

// --- Helpers --------------------------------------------------------------------------------------

AdNetwork* AdsManager::primary() const {
    // Null both when the world has no SdkServices and when ads() gives none; callers test the one
    // pointer for either case.
    SdkServices* sdk = SdkServices::find(world());
    return sdk ? sdk->ads() : nullptr;
}

VideoAdNetwork* AdsManager::secondary() const {
    SdkServices* sdk = SdkServices::find(world());
    return sdk ? sdk->videoAds() : nullptr;
}

bool AdsManager::secondaryReady() const {
    VideoAdNetwork* video = secondary();
    return video && video->isReady();
}

// Call only after secondaryReady() returned true, which proves the pointer is not null; it is
// dereferenced here untested.
void AdsManager::showSecondaryDefault() {
    secondary()->show();
}

bool AdsManager::loaded(const std::shared_ptr<Interstitial>& slot) {
    // A slot whose creating operation has not run yet counts as not loaded.
    return slot && slot->isLoaded();
}

// Wraps a member function in a std::function with the same parameters, deduced from the pointer:
// HandleAdLoaded gives one taking nothing, HandleAdFailedToLoad one taking a const std::string&.
template <class... A>
std::function<void(A...)> AdsManager::handler(void (AdsManager::*fn)(A...)) {
    // Ad objects may outlive this behaviour; a handler of a destroyed one does nothing.
    return [self = Ref<AdsManager>(this), fn](A... args) {
        if (AdsManager* m = self.get()) {
            (m->*fn)(args...);
        }
    };
}

// Replaces whatever banner the field holds, so one field never has two banners on screen. Without
// a primary network the field stays untouched.
void AdsManager::createBanner(std::shared_ptr<BannerView>& field, const std::string& unitId, AdSize size,
                              AdPosition position) {
    AdNetwork* ads = primary();
    if (!ads) {
        return;
    }
    if (field) {
        field->destroy();
    }
    field = ads->createBanner(unitId, size, position);
    // Subscribed before load(), so no event of this load can be missed.
    field->loaded.subscribe(handler(&AdsManager::HandleAdLoaded));
    field->failedToLoad.subscribe(handler(&AdsManager::HandleAdFailedToLoad));
    field->opened.subscribe(handler(&AdsManager::HandleAdOpened));
    field->closed.subscribe(handler(&AdsManager::HandleAdClosed));
    field->leftApplication.subscribe(handler(&AdsManager::HandleAdLeftApplication));
    field->load(CreateAdRequest());
}

// Same pattern as createBanner(), for an interstitial. The old ad is destroyed even if it was
// loaded and not yet shown, so callers test loaded() first when they want to keep it.
void AdsManager::requestSlot(std::shared_ptr<Interstitial>& field, const std::string& unitId,
                             bool withHandlers) {
    AdNetwork* ads = primary();
    if (!ads) {
        return;
    }
    if (field) {
        field->destroy();
    }
    field = ads->createInterstitial(unitId);
    if (withHandlers) {
        field->loaded.subscribe(handler(&AdsManager::HandleInterstitialLoaded));
        field->failedToLoad.subscribe(handler(&AdsManager::HandleInterstitialFailedToLoad));
        field->opened.subscribe(handler(&AdsManager::HandleInterstitialOpened));
        field->closed.subscribe(handler(&AdsManager::HandleInterstitialClosed));
        field->leftApplication.subscribe(handler(&AdsManager::HandleInterstitialLeftApplication));
    }
    field->load(CreateAdRequest());
}

// The video comes from the network by reference and is not made for this manager, so each
// subscription is recorded with its undo for onDestroy(). Banners and interstitials are not
// recorded: their handlers go quiet through the Ref.
void AdsManager::subscribeRewardBasedVideo() {
    RewardedVideo& v = *rewardBasedVideo;
    auto keep = [this](auto& event, auto h) {
        int id = event.subscribe(std::move(h));
        // event is captured by reference and means the member of the RewardedVideo itself, so it
        // stays valid after this method returns; id is a local and is copied.
        unsubscribe_.push_back([&event, id] { event.unsubscribe(id); });
    };
    keep(v.loaded, handler(&AdsManager::HandleRewardBasedVideoLoaded));
    keep(v.failedToLoad, handler(&AdsManager::HandleRewardBasedVideoFailedToLoad));
    keep(v.opened, handler(&AdsManager::HandleRewardBasedVideoOpened));
    keep(v.started, handler(&AdsManager::HandleRewardBasedVideoStarted));
    keep(v.closed, handler(&AdsManager::HandleRewardBasedVideoClosed));
    keep(v.rewarded, handler(&AdsManager::HandleRewardBasedVideoRewarded));
    keep(v.leftApplication, handler(&AdsManager::HandleRewardBasedVideoLeftApplication));
}

void AdsManager::log(const std::string& line) const {
    world().log().line(line);
}

// --- Registration ---------------------------------------------------------------------------------

FURROW_TYPE(AdsManager) {
    t.field("SkyboxesRandom", &AdsManager::SkyboxesRandom);
    // The level scenes pick their sky among the first three.
    t.check([](const AdsManager& m, DataFaults& faults) {
        // Reports a fault and leaves the list as it is: with 2 entries the text ends in "has 2".
        if (m.SkyboxesRandom.size() < 3) {
            faults.fault("SkyboxesRandom",
                         "needs at least 3 sky materials, has " + std::to_string(m.SkyboxesRandom.size()));
        }
    });

    // The first two strings are also the names start() passes to invoke(), so a rename has to
    // change both places.
    t.op("DelaysAdInitilize", &AdsManager::DelaysAdInitilize);
    t.op("DelayOfInterstialSplash", &AdsManager::DelayOfInterstialSplash);
    t.op("RequestInterstitial", &AdsManager::RequestInterstitial);
    t.op("RequestInterstitialtwo", &AdsManager::RequestInterstitialtwo);
    t.op("RequestInterstitialthree", &AdsManager::RequestInterstitialthree);

    t.op("InitilizeBannerTOP", &AdsManager::InitilizeBannerTOP);
    t.op("InitilizeOnShowBannerbottom", &AdsManager::InitilizeOnShowBannerbottom);
    t.op("InitilizeOnShowBannerbottomLeft", &AdsManager::InitilizeOnShowBannerbottomLeft);
    t.op("InitilizeBannerOnShowBannerRectanagleLeft", &AdsManager::InitilizeBannerOnShowBannerRectanagleLeft);
    t.op("OnShowBannerTop", &AdsManager::OnShowBannerTop);
    t.op("Onbannerhidetop", &AdsManager::Onbannerhidetop);
    t.op("OnShowBannerbottom", &AdsManager::OnShowBannerbottom);
    t.op("Onbannerhidebottom", &AdsManager::Onbannerhidebottom);
    t.op("OnShowBannerbottomLeft", &AdsManager::OnShowBannerbottomLeft);
    t.op("OnbannerhidebottomLeft", &AdsManager::OnbannerhidebottomLeft);
    t.op("OnShowBannerRectanagleLeft", &AdsManager::OnShowBannerRectanagleLeft);
    t.op("Onbannerrectanglehideleftright", &AdsManager::Onbannerrectanglehideleftright);
    t.op("OnShowBannerRectanagleRight", &AdsManager::OnShowBannerRectanagleRight);
    t.op("CheckBanner", &AdsManager::CheckBanner);

    // Several names lead to the same behaviour: OnlevelFail and CheckInterstial run
    // Onlevelcomplete, Onloadingsplash runs Onloadinggame, and Onlevelquit runs Onlevelpause.
    t.op("Onlevelcomplete", &AdsManager::Onlevelcomplete);
    t.op("OnlevelFail", &AdsManager::OnlevelFail);
    t.op("Onloadinggame", &AdsManager::Onloadinggame);
    t.op("Onloadingsplash", &AdsManager::Onloadingsplash);
    t.op("OnHomeButton", &AdsManager::OnHomeButton);
    t.op("Onlevelpause", &AdsManager::Onlevelpause);
    t.op("Onlevelquit", &AdsManager::Onlevelquit);
    t.op("OnShowInterstitialtwo", &AdsManager::OnShowInterstitialtwo);
    t.op("OnShowInterstitialthree", &AdsManager::OnShowInterstitialthree);
    t.op("OnShowInterstitial", &AdsManager::OnShowInterstitial);
    t.op("OnShowSecondaryAds", &AdsManager::OnShowSecondaryAds);
    t.op("CheckInterstial", &AdsManager::CheckInterstial);

    t.op("ShowPrimaryRewardedBackWithSecondary", &AdsManager::ShowPrimaryRewardedBackWithSecondary);
    t.op("OnShowPrimaryRewardBasedVideo", &AdsManager::OnShowPrimaryRewardBasedVideo);
    t.op("OnShowSecondaryRewardedVideo", &AdsManager::OnShowSecondaryRewardedVideo);
    t.op("OnShowSecondaryRewardedVideoBackUp", &AdsManager::OnShowSecondaryRewardedVideoBackUp);
    t.op("RequestRewardBasedVideo", &AdsManager::RequestRewardBasedVideo);

    t.op("HandleAdLoaded", &AdsManager::HandleAdLoaded);
    t.op("HandleAdFailedToLoad", &AdsManager::HandleAdFailedToLoad);
    t.op("HandleAdOpened", &AdsManager::HandleAdOpened);
    t.op("HandleAdClosed", &AdsManager::HandleAdClosed);
    t.op("HandleAdLeftApplication", &AdsManager::HandleAdLeftApplication);
    t.op("HandleInterstitialLoaded", &AdsManager::HandleInterstitialLoaded);
    t.op("HandleInterstitialFailedToLoad", &AdsManager::HandleInterstitialFailedToLoad);
    t.op("HandleInterstitialOpened", &AdsManager::HandleInterstitialOpened);
    t.op("HandleInterstitialClosed", &AdsManager::HandleInterstitialClosed);
    t.op("HandleInterstitialLeftApplication", &AdsManager::HandleInterstitialLeftApplication);
    t.op("HandleRewardBasedVideoLoaded", &AdsManager::HandleRewardBasedVideoLoaded);
    t.op("HandleRewardBasedVideoFailedToLoad", &AdsManager::HandleRewardBasedVideoFailedToLoad);
    t.op("HandleRewardBasedVideoOpened", &AdsManager::HandleRewardBasedVideoOpened);
    t.op("HandleRewardBasedVideoStarted", &AdsManager::HandleRewardBasedVideoStarted);
    t.op("HandleRewardBasedVideoClosed", &AdsManager::HandleRewardBasedVideoClosed);
    t.op("HandleRewardBasedVideoLeftApplication", &AdsManager::HandleRewardBasedVideoLeftApplication);
}

} // namespace furrowdale
