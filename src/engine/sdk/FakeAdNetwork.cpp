/*
 * Imitates an ad network in memory: calls from the game are noted and counted, while ad events
 * come only from methods such as completeLoad, failLoad, click and watch, which whoever drives the
 * fake calls. Those methods wrap their emits in a callback and hand it to the network's raise. For
 * interstitials and the video, completeLoad sets ready and a successful show clears it again, so
 * each load allows one show.
 */
#include "engine/sdk/FakeAdNetwork.h"

namespace furrow {

namespace {

std::string tag(const char* kind, int id) {
    return std::string(kind) + " #" + std::to_string(id);
}

// Raises on the main thread unless the ad object is gone or destroyed by then.
template <class Ad, class Fn>
auto guarded(const std::shared_ptr<Ad>& ad, Fn fn) {
    // The weak pointer keeps a waiting event from prolonging the ad's life. Both checks are made
    // when the callback runs, so a destroy() that comes after completeLoad() still silences the
    // event; the locked pointer then holds the ad while its handlers run.
    return [weak = std::weak_ptr<Ad>(ad), fn = std::move(fn)] {
        if (auto a = weak.lock(); a && !a->destroyed) {
            fn(*a);
        }
    };
}

} // namespace

// --- Network --------------------------------------------------------------------------------------

void FakeAdNetwork::setAppPauseOnBackground(bool pause) {
    pauseOnBackground = pause;
    note(std::string("pause on background ") + (pause ? "on" : "off"));
}

void FakeAdNetwork::initialize(const std::string& id) {
    appId = id;
    ++initializations;
    note("initialize " + id);
}

std::shared_ptr<BannerView> FakeAdNetwork::createBanner(const std::string& unitId, AdSize size,
                                                        AdPosition position) {
    // Must be owned by a shared_ptr, because the event methods call shared_from_this().
    auto b = std::make_shared<Banner>(*this, size, position);
    // Banners and interstitials draw from the same counter, so a number in the notes identifies
    // one ad across both kinds.
    b->id = ++nextId_;
    b->unitId = unitId;
    // The list shares ownership, so the ad can still be inspected after the caller drops its
    // pointer.
    banners.push_back(b);
    note("create " + tag("banner", b->id) + " " + unitId + " " + adSizeName(size) + " " +
         adPositionName(position));
    return b;
}

std::shared_ptr<furrow::Interstitial> FakeAdNetwork::createInterstitial(const std::string& unitId) {
    auto i = std::make_shared<Interstitial>(*this);
    i->id = ++nextId_;
    i->unitId = unitId;
    interstitials.push_back(i);
    note("create " + tag("interstitial", i->id) + " " + unitId);
    return i;
}

// Finds the fake behind an interface pointer by identity. An ad that this network did not create
// gives null; the result is owned by the list, not by the caller.
FakeAdNetwork::Banner* FakeAdNetwork::banner(const std::shared_ptr<BannerView>& view) const {
    for (const auto& b : banners) {
        if (b.get() == view.get()) {
            return b.get();
        }
    }
    return nullptr;
}

FakeAdNetwork::Interstitial*
FakeAdNetwork::interstitial(const std::shared_ptr<furrow::Interstitial>& ad) const {
    for (const auto& i : interstitials) {
        if (i.get() == ad.get()) {
            return i.get();
        }
    }
    return nullptr;
}

// --- Banner ---------------------------------------------------------------------------------------

void FakeAdNetwork::Banner::load(const AdRequest& request) {
    ++loads;
    lastRequest = request;
    net_.note("load " + tag("banner", id));
}
void FakeAdNetwork::Banner::show() {
    visible = true;
    ++shows;
    net_.note("show " + tag("banner", id));
}
void FakeAdNetwork::Banner::hide() {
    visible = false;
    ++hides;
    net_.note("hide " + tag("banner", id));
}
void FakeAdNetwork::Banner::destroy() {
    // Only sets the flag that guarded checks; the object stays in the network's list.
    destroyed = true;
    net_.note("destroy " + tag("banner", id));
}
void FakeAdNetwork::Banner::completeLoad() {
    net_.raise(guarded(shared_from_this(), [](Banner& b) { b.loaded.emit(); }));
}
void FakeAdNetwork::Banner::failLoad(const std::string& message) {
    // The message is captured by value because the reference may be gone when the callback runs.
    net_.raise(guarded(shared_from_this(), [message](Banner& b) { b.failedToLoad.emit(message); }));
}
void FakeAdNetwork::Banner::click() {
    // One callback carries all three events, which fixes their order.
    net_.raise(guarded(shared_from_this(), [](Banner& b) {
        b.opened.emit();
        b.leftApplication.emit();
        b.closed.emit();
    }));
}

// --- Interstitial ---------------------------------------------------------------------------------

void FakeAdNetwork::Interstitial::load(const AdRequest& request) {
    ++loads;
    lastRequest = request;
    net_.note("load " + tag("interstitial", id));
}
void FakeAdNetwork::Interstitial::show() {
    // The note is written before ready is cleared, so it tells whether this call found a loaded
    // ad. A show without one is noted but not counted in shows.
    net_.note("show " + tag("interstitial", id) + (isLoaded() ? "" : " (not loaded)"));
    if (isLoaded()) {
        ready = false;
        ++shows;
    }
}
void FakeAdNetwork::Interstitial::destroy() {
    destroyed = true;
    net_.note("destroy " + tag("interstitial", id));
}
void FakeAdNetwork::Interstitial::completeLoad() {
    // ready changes at once, while the loaded event goes through raise. failLoad leaves ready as
    // it was.
    ready = true;
    net_.raise(guarded(shared_from_this(), [](Interstitial& i) { i.loaded.emit(); }));
}
void FakeAdNetwork::Interstitial::failLoad(const std::string& message) {
    net_.raise(guarded(shared_from_this(), [message](Interstitial& i) { i.failedToLoad.emit(message); }));
}
void FakeAdNetwork::Interstitial::open() {
    net_.raise(guarded(shared_from_this(), [](Interstitial& i) { i.opened.emit(); }));
}
void FakeAdNetwork::Interstitial::close() {
    net_.raise(guarded(shared_from_this(), [](Interstitial& i) { i.closed.emit(); }));
}
void FakeAdNetwork::Interstitial::leave() {
    net_.raise(guarded(shared_from_this(), [](Interstitial& i) { i.leftApplication.emit(); }));
}

// --- Video ----------------------------------------------------------------------------------------

void FakeAdNetwork::Video::load(const AdRequest& request, const std::string& unit) {
    ++loads;
    lastRequest = request;
    unitId = unit;
    net_.note("load video " + unit);
}
void FakeAdNetwork::Video::show() {
    net_.note(std::string("show video") + (ready ? "" : " (not loaded)"));
    if (ready) {
        ready = false;
        ++shows;
    }
}
void FakeAdNetwork::Video::completeLoad() {
    ready = true;
    // Captures this without a guard, unlike the other ads, so the video must outlive every
    // callback still waiting. It has no destroy() to check for.
    net_.raise([this] { loaded.emit(); });
}
void FakeAdNetwork::Video::failLoad(const std::string& message) {
    net_.raise([this, message] { failedToLoad.emit(message); });
}
// A video seen to the end: the reward comes after started and before closed. skip() raises the
// same sequence without the reward.
void FakeAdNetwork::Video::watch(const Reward& reward) {
    net_.raise([this, reward] {
        opened.emit();
        started.emit();
        rewarded.emit(reward);
        closed.emit();
    });
}
void FakeAdNetwork::Video::skip() {
    net_.raise([this] {
        opened.emit();
        started.emit();
        closed.emit();
    });
}
void FakeAdNetwork::Video::leave() {
    net_.raise([this] { leftApplication.emit(); });
}

} // namespace furrow
