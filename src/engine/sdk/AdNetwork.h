#pragma once
// The primary ad network: banner views, interstitials and the one reward-based video. Events are
// raised on the main thread only (implementations post them through the CallbackQueue).

#include "engine/core/Math.h"
#include "engine/sdk/AdRequest.h"
#include "engine/sdk/Event.h"

#include <memory>
#include <string>

namespace furrow {

enum class AdSize { Banner, MediumRectangle };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

const char* adSizeName(AdSize size);
const char* adPositionName(AdPosition position);
// In density-independent points: a banner is 320 x 50, a medium rectangle 300 x 250.
Vec2 adSizePoints(AdSize size);

// The reward of a reward-based video watched to the end, as the network reports it.
struct Reward {
    double amount = 0;
    std::string type;
};

// Events every ad object has.
struct AdEvents {
    Event<> loaded;
    Event<const std::string&> failedToLoad; // the network's message
    Event<> opened;
    Event<> closed;
    Event<> leftApplication;
};

// A banner is visible from its creation (once loaded) until hidden.
class BannerView : public AdEvents {
  public:
    virtual ~BannerView() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Takes it off the screen for good; later calls do nothing and no more events come.
    virtual void destroy() = 0;
};

class Interstitial : public AdEvents {
  public:
    virtual ~Interstitial() = default;
    virtual void load(const AdRequest& request) = 0;
    // True from the loaded event until it is shown.
    virtual bool isLoaded() const = 0;
    // Shows it full screen when loaded; does nothing otherwise.
    virtual void show() = 0;
    virtual void destroy() = 0;
};

class RewardedVideo : public AdEvents {
  public:
    Event<> started;
    Event<const Reward&> rewarded;

    virtual ~RewardedVideo() = default;
    virtual void load(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    // An option of one mobile platform: pause the app while an ad has it in the background.
    virtual void setAppPauseOnBackground(bool /*pause*/) {}
    virtual void initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId) = 0;
    // The one reward-based video of the app; it lives as long as the network.
    virtual RewardedVideo& rewardedVideo() = 0;
    // Once a frame on the main thread, with the real (unscaled) frame time.
    virtual void update(float /*realSeconds*/) {}
};

} // namespace furrow
