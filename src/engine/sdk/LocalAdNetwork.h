#pragma once
// The primary ad network offline: loads fill after the configured delay at the configured rate,
// banners and full-screen ads appear on the LocalAdScreen, a video watched to the end reports
// the configured reward. Events go through the callback queue to the main thread.

#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/CallbackQueue.h"
#include "engine/sdk/LocalAdScreen.h"
#include "engine/sdk/LocalAdSettings.h"
#include "engine/sdk/LocalLoads.h"

#include <memory>
#include <string>

namespace furrow {

class LocalAdNetwork final : public AdNetwork {
  public:
    LocalAdNetwork(CallbackQueue& callbacks, LocalAdScreen& screen, LocalAdSettings settings);
    ~LocalAdNetwork() override;

    void initialize(const std::string& appId) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId) override;
    RewardedVideo& rewardedVideo() override;
    void update(float realSeconds) override;

    const std::string& appId() const { return appId_; }
    bool initialized() const { return initialized_; }
    // The message of a load that did not fill.
    std::string noFillMessage() const;

  private:
    class LocalBanner;
    class LocalInterstitial;
    class LocalVideo;

    CallbackQueue& callbacks_;
    LocalAdScreen& screen_;
    LocalAdSettings settings_;
    LocalLoads loads_;
    std::string appId_;
    bool initialized_ = false;
    std::shared_ptr<LocalVideo> video_;
};

} // namespace furrow
