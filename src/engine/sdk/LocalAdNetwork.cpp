/*
 * Plays a complete ad network without a server. An ad's load goes to `loads_`, whose callback sets
 * the loaded state at once and posts the event to the callback queue. Banners share a BannerSpot
 * with the LocalAdScreen, while interstitials and the video hand it a FullScreenAd whose callbacks
 * turn what happens on screen into events. Events pass through raise(), so an ad's state can be
 * ahead of what its listeners have heard. The ad objects keep references to the network and use
 * its queue, settings and screen, so the network has to outlive them.
 */
#include "engine/sdk/LocalAdNetwork.h"

namespace furrow {

namespace {

// Raises an event of an ad object on the main thread, unless the object is gone or destroyed
// by then.
template <class Ad, class Fn>
void raise(CallbackQueue& q, const std::shared_ptr<Ad>& ad, Fn fn) {
    q.post([weak = std::weak_ptr<Ad>(ad), fn = std::move(fn)] {
        // Both checks run when the queue reaches the call, not when it was posted, so an ad
        // destroyed in between stays silent. The locked pointer also keeps the ad alive while its
        // listeners run, even if one of them drops the last other reference.
        if (auto a = weak.lock(); a && !a->destroyed()) {
            fn(*a);
        }
    });
}

} // namespace

std::string LocalAdNetwork::noFillMessage() const {
    return settings_.enabled ? "No fill" : "Ads are switched off";
}

// --- LocalBanner -------------------------------------------------------------------------------------

class LocalAdNetwork::LocalBanner final : public BannerView,
                                          public std::enable_shared_from_this<LocalBanner> {
  public:
    LocalBanner(LocalAdNetwork& net, std::shared_ptr<BannerSpot> spot) : net_(net), spot_(std::move(spot)) {}

    void load(const AdRequest&) override {
        if (spot_->destroyed) {
            return;
        }
        // The pending load holds the banner weakly, so waiting for a fill does not keep a banner
        // alive that its owner has let go.
        std::weak_ptr<LocalBanner> weak = shared_from_this();
        net_.loads_.start(weak, net_.settings_.loadDelaySeconds, [this, weak](bool filled) {
            auto self = weak.lock(); // alive: expired loads are dropped before they end
            if (filled) {
                // Set before the event is delivered: the screen may already draw the banner while
                // listeners still wait for `loaded`. A load that does not fill leaves the flag
                // alone, so a banner loaded earlier stays up.
                spot_->loaded = true;
                raise(net_.callbacks_, self, [](LocalBanner& b) { b.loaded.emit(); });
            } else {
                raise(net_.callbacks_, self,
                      [msg = net_.noFillMessage()](LocalBanner& b) { b.failedToLoad.emit(msg); });
            }
        });
    }
    void show() override { spot_->visible = true; }
    void hide() override { spot_->visible = false; }
    // Final: load() refuses from here on, the screen skips the spot, and raise() drops events
    // still in the queue.
    void destroy() override {
        spot_->destroyed = true;
        spot_->visible = false;
    }
    bool destroyed() const { return spot_->destroyed; }

    void clicked() {
        // Nowhere to leave to offline: the ad opens, leaves the app and comes back at once.
        auto self = shared_from_this();
        // One queued call emits all three, so listeners get them in this order within the same
        // delivery.
        raise(net_.callbacks_, self, [](LocalBanner& b) {
            b.opened.emit();
            b.leftApplication.emit();
            b.closed.emit();
        });
    }

  private:
    LocalAdNetwork& net_;
    std::shared_ptr<BannerSpot> spot_;
};

std::shared_ptr<BannerView> LocalAdNetwork::createBanner(const std::string& unitId, AdSize size,
                                                         AdPosition position) {
    auto spot = std::make_shared<BannerSpot>();
    spot->unitId = unitId;
    spot->size = size;
    spot->position = position;
    auto banner = std::make_shared<LocalBanner>(*this, spot);
    // The banner owns the spot and the spot owns this callback, so a strong pointer here would
    // form a cycle and neither would ever be freed.
    spot->onClicked = [weak = std::weak_ptr<LocalBanner>(banner)] {
        if (auto b = weak.lock()) {
            b->clicked();
        }
    };
    screen_.addBanner(spot);
    return banner;
}

// --- LocalInterstitial ---------------------------------------------------------------------------------

class LocalAdNetwork::LocalInterstitial final : public furrow::Interstitial,
                                                public std::enable_shared_from_this<LocalInterstitial> {
  public:
    LocalInterstitial(LocalAdNetwork& net, std::string unitId) : net_(net), unitId_(std::move(unitId)) {}

    void load(const AdRequest&) override {
        if (destroyed_) {
            return;
        }
        std::weak_ptr<LocalInterstitial> weak = shared_from_this();
        net_.loads_.start(weak, net_.settings_.loadDelaySeconds, [this, weak](bool filled) {
            auto self = weak.lock(); // alive: expired loads are dropped before they end
            // A destroy() during the wait must win: without this check a late fill would set
            // `loaded_` again on a dead ad.
            if (destroyed_) {
                return;
            }
            if (filled) {
                loaded_ = true;
                raise(net_.callbacks_, self, [](LocalInterstitial& i) { i.loaded.emit(); });
            } else {
                raise(net_.callbacks_, self,
                      [msg = net_.noFillMessage()](LocalInterstitial& i) { i.failedToLoad.emit(msg); });
            }
        });
    }
    bool isLoaded() const override { return loaded_ && !destroyed_; }
    void show() override {
        if (!isLoaded()) {
            return;
        }
        // Each fill pays for one show. A second show() does nothing until another load has filled.
        loaded_ = false;
        // The callbacks hold the ad strongly, so it lives for as long as the screen keeps the
        // FullScreenAd, even if the game drops its own pointer after show(). The events they post
        // hold it only weakly.
        auto self = shared_from_this();
        CallbackQueue& q = net_.callbacks_;
        FullScreenAd ad;
        ad.kind = FullScreenKind::Interstitial;
        ad.source = unitId_;
        ad.seconds = net_.settings_.interstitialSeconds;
        ad.onOpened = [&q, self] {
            raise(q, self, [](LocalInterstitial& i) { i.opened.emit(); });
        };
        // The watched flag is ignored because an interstitial pays nothing; it ends only through
        // the close button.
        ad.onClosed = [&q, self](bool) {
            raise(q, self, [](LocalInterstitial& i) { i.closed.emit(); });
        };
        ad.onClicked = [&q, self] {
            raise(q, self, [](LocalInterstitial& i) { i.leftApplication.emit(); });
        };
        net_.screen_.present(std::move(ad));
    }
    void destroy() override {
        destroyed_ = true;
        loaded_ = false;
    }
    bool destroyed() const { return destroyed_; }

  private:
    LocalAdNetwork& net_;
    std::string unitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

std::shared_ptr<furrow::Interstitial> LocalAdNetwork::createInterstitial(const std::string& unitId) {
    return std::make_shared<LocalInterstitial>(*this, unitId);
}

// --- Reward-based video ---------------------------------------------------------------------------

class LocalAdNetwork::LocalVideo final : public RewardedVideo,
                                         public std::enable_shared_from_this<LocalVideo> {
  public:
    explicit LocalVideo(LocalAdNetwork& net) : net_(net) {}

    // The unit id changes at once, before the load ends. A video that was already loaded stays
    // showable and would then be shown under the new id.
    void load(const AdRequest&, const std::string& unitId) override {
        unitId_ = unitId;
        std::weak_ptr<LocalVideo> weak = shared_from_this();
        net_.loads_.start(weak, net_.settings_.loadDelaySeconds, [this, weak](bool filled) {
            auto self = weak.lock(); // alive: expired loads are dropped before they end
            if (filled) {
                loaded_ = true;
                raise(net_.callbacks_, self, [](LocalVideo& v) { v.loaded.emit(); });
            } else {
                raise(net_.callbacks_, self,
                      [msg = net_.noFillMessage()](LocalVideo& v) { v.failedToLoad.emit(msg); });
            }
        });
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        if (!loaded_) {
            return;
        }
        // Used up at the start of the show, so isLoaded() is false while the video plays and a new
        // load can be started meanwhile.
        loaded_ = false;
        auto self = shared_from_this();
        CallbackQueue& q = net_.callbacks_;
        FullScreenAd ad;
        ad.kind = FullScreenKind::Video;
        ad.source = unitId_;
        ad.seconds = net_.settings_.videoSeconds;
        ad.onOpened = [&q, self] {
            raise(q, self, [](LocalVideo& v) {
                v.opened.emit();
                v.started.emit();
            });
        };
        // The reward is fixed here, at show time, and travels by value into the event. With the
        // default settings that is 1.0 of "coins". The screen calls this only for a video that ran
        // to its end, and before onClosed, so `rewarded` is posted ahead of `closed`; a skipped
        // video posts `closed` alone.
        ad.onWatched = [&q, self, reward = Reward{net_.settings_.rewardAmount, net_.settings_.rewardType}] {
            raise(q, self, [reward](LocalVideo& v) { v.rewarded.emit(reward); });
        };
        ad.onClosed = [&q, self](bool) {
            raise(q, self, [](LocalVideo& v) { v.closed.emit(); });
        };
        ad.onClicked = [&q, self] {
            raise(q, self, [](LocalVideo& v) { v.leftApplication.emit(); });
        };
        net_.screen_.present(std::move(ad));
    }
    // The video has no destroy(); this exists because raise() asks every ad type for it.
    bool destroyed() const { return false; }

  private:
    LocalAdNetwork& net_;
    std::string unitId_;
    bool loaded_ = false;
};

// --- Network --------------------------------------------------------------------------------------

LocalAdNetwork::LocalAdNetwork(CallbackQueue& callbacks, LocalAdScreen& screen, LocalAdSettings settings)
    : callbacks_(callbacks), screen_(screen), settings_(std::move(settings)), loads_(settings_),
      video_(std::make_shared<LocalVideo>(*this)) {}

LocalAdNetwork::~LocalAdNetwork() = default;

// Only records the call. Loads and shows do not check `initialized_`, so they work before it too.
void LocalAdNetwork::initialize(const std::string& appId) {
    appId_ = appId;
    initialized_ = true;
}

RewardedVideo& LocalAdNetwork::rewardedVideo() {
    return *video_;
}

// Advances pending loads only. Ads already on screen are timed by LocalAdScreen::update(), which
// needs its own call.
void LocalAdNetwork::update(float realSeconds) {
    loads_.update(realSeconds);
}

} // namespace furrow
