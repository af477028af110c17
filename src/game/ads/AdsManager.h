#pragma once
// The game's one gateway to its two ad networks. The first ad manager survives every scene
// change; every controller reaches it through `instance` and calls it at fixed moments. Its
// object also carries the music's audio source and the level scenes' sky materials.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/VideoAdNetwork.h"
#include "game/ads/RewardDispatch.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace furrow {
class World;
}

namespace furrowdale {

class AdsManager;

// The class-wide members of AdsManager, for one run of the game.
struct AdsManagerClassState {
    furrow::Ref<AdsManager> instance;
    bool created = false;
    // The ad manager that survives scene changes; `instance` falls back to it when a later ad
    // manager ends with its scene.
    furrow::Ref<AdsManager> kept;
    std::vector<RewardRoute> rewardRoutes = defaultRewardRoutes();
};

class AdsManager : public furrow::Behaviour {
  public:
    AdsManager() = default;
    // Copies the scene data only; a copy makes its own ad objects when it starts.
    AdsManager(const AdsManager& other);

    static AdsManagerClassState& classState(furrow::World& world);
    // The shared ad manager; nullptr before any exists.
    static AdsManager* instance(furrow::World& world);
    static bool created(furrow::World& world);

  private:
    std::string secondaryid; // the video network's game id (a setting)

  public:
    std::shared_ptr<furrow::BannerView> bannerView;          // top
    std::shared_ptr<furrow::BannerView> bannerViewtwo;       // bottom
    std::shared_ptr<furrow::BannerView> bannerViewBottomTwo; // bottom-left
    std::vector<furrow::MaterialName> SkyboxesRandom;
    std::shared_ptr<furrow::BannerView> bannerViewrectangle;
    std::shared_ptr<furrow::Interstitial> interstitial;      // slot 1
    std::shared_ptr<furrow::Interstitial> interstitialthree; // slot 3
    furrow::RewardedVideo* rewardBasedVideo = nullptr;       // the network's, from start()

  private:
    std::string zoneId = "rewardedVideo";

  public:
    std::shared_ptr<furrow::Interstitial> interstitialtwoo; // slot 2

    // The music's audio source: the AudioSource component on this object, if it has one.
    // (Returned untyped until the audio module's AudioSource type is merged.)
    furrow::Component* musicSource() const;

    // --- Set-up ---
    void DelaysAdInitilize();
    void DelayOfInterstialSplash();
    void RequestInterstitial();
    void RequestInterstitialtwo();
    void RequestInterstitialthree();
    furrow::AdRequest CreateAdRequest() const;

    // --- Banners ---
    void InitilizeBannerTOP();
    void InitilizeOnShowBannerbottom();
    void InitilizeOnShowBannerbottomLeft();
    void InitilizeBannerOnShowBannerRectanagleLeft();
    void OnShowBannerTop();
    void Onbannerhidetop();
    void OnShowBannerbottom();
    void Onbannerhidebottom();
    void OnShowBannerbottomLeft();
    void OnbannerhidebottomLeft();
    void OnShowBannerRectanagleLeft();
    void Onbannerrectanglehideleftright();
    void OnShowBannerRectanagleRight();
    void CheckBanner();

    // --- Full-screen moments: each tries its choices in order and stops at the first that applies ---
    void Onlevelcomplete();
    void OnlevelFail();
    void Onloadinggame();
    void Onloadingsplash();
    void OnHomeButton();
    void Onlevelpause();
    void Onlevelquit();
    void OnShowInterstitialtwo();
    void OnShowInterstitialthree();
    void OnShowInterstitial();
    void OnShowSecondaryAds();
    void CheckInterstial();

    // --- Rewarded videos ---
    void ShowPrimaryRewardedBackWithSecondary();
    // The same; true when a video is on its way to the screen (false: the toast said there is none).
    bool showRewardedVideo();
    void OnShowPrimaryRewardBasedVideo();
    void OnShowSecondaryRewardedVideo();
    void OnShowSecondaryRewardedVideoBackUp();
    void RequestRewardBasedVideo();
    void HandleShowResult(furrow::ShowResult result);

    // --- Event handlers: each writes one line to the debug log ---
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
    // Logs the reward, then pays it to the active scene's receiver.
    void HandleRewardBasedVideoRewarded(const furrow::Reward& reward);

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    furrow::AdNetwork* primary() const;
    furrow::VideoAdNetwork* secondary() const;
    bool secondaryReady() const;
    void showSecondaryDefault();
    void showSecondaryPlacement(const std::string& placement);
    static bool loaded(const std::shared_ptr<furrow::Interstitial>& slot);
    void createBanner(std::shared_ptr<furrow::BannerView>& field, const std::string& unitId,
                      furrow::AdSize size, furrow::AdPosition position);
    void requestSlot(std::shared_ptr<furrow::Interstitial>& field, const std::string& unitId,
                     bool withHandlers);
    void subscribeRewardBasedVideo();
    void log(const std::string& line) const;
    template <class... A>
    std::function<void(A...)> handler(void (AdsManager::*fn)(A...));

    // Undo the subscriptions to the network's one reward-based video, which outlives this object.
    std::vector<std::function<void()>> unsubscribe_;
};

} // namespace furrowdale
