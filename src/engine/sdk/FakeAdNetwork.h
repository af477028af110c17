#pragma once
// A primary ad network for tests: nothing happens by itself. The test decides when a load ends
// and how, whether an interstitial or the video is loaded, and when events come; every call is
// written to `journal` ("create interstitial #2 unit-a", "show interstitial #2", ...). Events
// still travel through the callback queue, so they arrive in the next frame, on the main thread.

#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/CallbackQueue.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace furrow {

class FakeAdNetwork final : public AdNetwork {
  public:
    struct Record {
        int id = 0;
        std::string unitId;
        int loads = 0;
        int shows = 0;
        bool destroyed = false;
        std::optional<AdRequest> lastRequest;
    };

    class Banner final : public BannerView, public Record, public std::enable_shared_from_this<Banner> {
      public:
        Banner(FakeAdNetwork& net, AdSize size, AdPosition position)
            : size(size), position(position), net_(net) {}
        void load(const AdRequest& request) override;
        void show() override;
        void hide() override;
        void destroy() override;

        // Raise events (delivered in the next frame).
        void completeLoad();
        void failLoad(const std::string& message);
        void click(); // opened, left the application, closed

        AdSize size;
        AdPosition position;
        bool visible = true;
        int hides = 0;

      private:
        FakeAdNetwork& net_;
    };

    class Interstitial final : public furrow::Interstitial,
                               public Record,
                               public std::enable_shared_from_this<Interstitial> {
      public:
        explicit Interstitial(FakeAdNetwork& net) : net_(net) {}
        void load(const AdRequest& request) override;
        bool isLoaded() const override { return ready && !destroyed; }
        void show() override;
        void destroy() override;

        void completeLoad(); // loaded, and the loaded event
        void failLoad(const std::string& message);
        void open();
        void close();
        void leave();

        bool ready = false; // set directly to script the loaded state without events

      private:
        FakeAdNetwork& net_;
    };

    class Video final : public RewardedVideo, public Record {
      public:
        explicit Video(FakeAdNetwork& net) : net_(net) {}
        void load(const AdRequest& request, const std::string& unitId) override;
        bool isLoaded() const override { return ready; }
        void show() override;

        void completeLoad();
        void failLoad(const std::string& message);
        // The player watched it to the end: opened, started, rewarded, closed.
        void watch(const Reward& reward);
        // The player left it early: opened, started, closed.
        void skip();
        void leave();

        bool ready = false; // set directly to script the loaded state without events

      private:
        FakeAdNetwork& net_;
    };

    explicit FakeAdNetwork(CallbackQueue& callbacks) : callbacks_(callbacks), video_(*this) {}

    void setAppPauseOnBackground(bool pause) override;
    void initialize(const std::string& appId) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<furrow::Interstitial> createInterstitial(const std::string& unitId) override;
    RewardedVideo& rewardedVideo() override { return video_; }

    Video& video() { return video_; }
    // The fake behind an ad object the network made (nullptr for empty or foreign pointers).
    Banner* banner(const std::shared_ptr<BannerView>& view) const;
    Interstitial* interstitial(const std::shared_ptr<furrow::Interstitial>& ad) const;

    std::vector<std::string> journal;
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::shared_ptr<Interstitial>> interstitials;
    std::string appId;
    int initializations = 0;
    bool pauseOnBackground = false;

  private:
    friend class Banner;
    friend class Interstitial;
    friend class Video;
    void note(std::string line) { journal.push_back(std::move(line)); }
    template <class Fn>
    void raise(Fn fn) {
        callbacks_.post(std::move(fn));
    }

    CallbackQueue& callbacks_;
    Video video_;
    int nextId_ = 0;
};

} // namespace furrow
