#pragma once
// What the offline ad networks put on the screen: banner strips at their positions and one
// full-screen ad at a time (further ones wait their turn). A renderer draws it; the player's
// close, skip and click reach it from the interface code. Runs on real time: pausing the game
// stops no ad.

#include "engine/sdk/AdNetwork.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace furrow {

// A banner as its view keeps it; the screen holds it weakly.
struct BannerSpot {
    std::string unitId;
    AdSize size = AdSize::Banner;
    AdPosition position = AdPosition::Top;
    bool loaded = false;
    bool visible = true;
    bool destroyed = false;
    std::function<void()> onClicked;
};

enum class FullScreenKind { Interstitial, Video };

struct FullScreenAd {
    FullScreenKind kind = FullScreenKind::Interstitial;
    std::string source; // unit id or placement, for the overlay's small print
    float seconds = 5;  // countdown of an interstitial, length of a video
    std::function<void()> onOpened;
    std::function<void()> onWatched;            // a video reached its end
    std::function<void(bool watched)> onClosed; // after onWatched, or after a skip or close
    std::function<void()> onClicked;
};

// The full-screen ad now on screen, for drawing.
struct FullScreenView {
    FullScreenKind kind;
    std::string source;
    float secondsLeft;
    bool canClose;       // interstitial whose countdown has run out
    bool canSkip;        // video still playing
    std::size_t waiting; // further full-screen ads queued behind it
};

struct BannerSpotView {
    std::string unitId;
    AdSize size;
    AdPosition position;
};

class LocalAdScreen {
  public:
    void addBanner(const std::shared_ptr<BannerSpot>& spot);
    // Loaded, visible banners in the order they were created.
    std::vector<BannerSpotView> visibleBanners() const;
    // Clicks the newest visible banner at that position; false when there is none.
    bool clickBanner(AdPosition position);

    void present(FullScreenAd ad);
    std::optional<FullScreenView> fullScreen() const;
    // The player's buttons on the full-screen ad; each returns false when it does not apply now.
    bool close();
    bool skip();
    bool click();

    // Counts down the full-screen ad, brings the next one up and ends videos that played out.
    void update(float realSeconds);

  private:
    struct Showing {
        FullScreenAd ad;
        float left = 0;
        bool opened = false;
    };
    void finishFront(bool watched);

    std::vector<std::weak_ptr<BannerSpot>> banners_;
    std::deque<Showing> fullScreen_;
};

} // namespace furrow
