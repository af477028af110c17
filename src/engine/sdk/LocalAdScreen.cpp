/*
 * Holds the banner spots and a queue of full-screen ads, of which only the front one is active.
 * present() appends, update() opens the front ad and counts it down, and close(), skip() or a
 * video's end remove it through finishFront(). Callbacks run directly inside these calls.
 */
#include "engine/sdk/LocalAdScreen.h"

#include <algorithm>

namespace furrow {

void LocalAdScreen::addBanner(const std::shared_ptr<BannerSpot>& spot) {
    // Spots die with their banner, so dead entries are swept whenever a new one arrives.
    std::erase_if(banners_, [](const auto& w) { return w.expired(); });
    banners_.push_back(spot);
}

std::vector<BannerSpotView> LocalAdScreen::visibleBanners() const {
    std::vector<BannerSpotView> out;
    for (const auto& w : banners_) {
        if (auto b = w.lock(); b && b->loaded && b->visible && !b->destroyed) {
            out.push_back({b->unitId, b->size, b->position});
        }
    }
    return out;
}

bool LocalAdScreen::clickBanner(AdPosition position) {
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
        if (auto b = it->lock(); b && b->loaded && b->visible && !b->destroyed && b->position == position) {
            if (b->onClicked) {
                b->onClicked();
            }
            return true;
        }
    }
    return false;
}

void LocalAdScreen::present(FullScreenAd ad) {
    Showing s;
    s.left = ad.seconds;
    s.ad = std::move(ad);
    fullScreen_.push_back(std::move(s));
}

std::optional<FullScreenView> LocalAdScreen::fullScreen() const {
    // Between present() and the next update() the ad is queued but not open, so nothing is drawn
    // and close(), skip() and click() return false.
    if (fullScreen_.empty() || !fullScreen_.front().opened) {
        return std::nullopt;
    }
    const Showing& s = fullScreen_.front();
    bool video = s.ad.kind == FullScreenKind::Video;
    return FullScreenView{s.ad.kind, s.ad.source,           s.left, !video && s.left <= 0,
                          video,     fullScreen_.size() - 1};
}

bool LocalAdScreen::close() {
    auto view = fullScreen();
    if (!view || !view->canClose) {
        return false;
    }
    finishFront(false);
    return true;
}

bool LocalAdScreen::skip() {
    auto view = fullScreen();
    if (!view || !view->canSkip) {
        return false;
    }
    finishFront(false);
    return true;
}

bool LocalAdScreen::click() {
    if (!fullScreen()) {
        return false;
    }
    if (auto& f = fullScreen_.front().ad.onClicked) {
        f();
    }
    return true;
}

void LocalAdScreen::finishFront(bool watched) {
    // Taken off the queue before its callbacks run, so one that calls present() or fullScreen() no
    // longer finds the ended ad in front.
    Showing s = std::move(fullScreen_.front());
    fullScreen_.pop_front();
    if (watched && s.ad.onWatched) {
        s.ad.onWatched();
    }
    if (s.ad.onClosed) {
        s.ad.onClosed(watched);
    }
}

void LocalAdScreen::update(float realSeconds) {
    if (fullScreen_.empty()) {
        return;
    }
    Showing& s = fullScreen_.front();
    if (!s.opened) {
        // Comes up this frame; its time starts with the next one.
        s.opened = true;
        if (s.ad.onOpened) {
            s.ad.onOpened();
        }
        return;
    }
    // A 5 second interstitial updated in steps of 2 goes 3, 1, 0 and can then be closed; it waits
    // at 0 for the player.
    s.left = std::max(0.0f, s.left - realSeconds);
    if (s.ad.kind == FullScreenKind::Video && s.left <= 0) {
        // `s` refers to the removed entry after this, so it must not be used again. The next ad
        // opens in the following update.
        finishFront(true);
    }
}

} // namespace furrow
