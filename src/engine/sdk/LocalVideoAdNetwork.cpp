/*
 * Keeps at most one video in a cycle of loading, ready and shown. loadNext starts a load, its end
 * sets ready_ or schedules a retry, and show uses the video up, with the next load starting once
 * the ad closes.
 */
#include "engine/sdk/LocalVideoAdNetwork.h"

namespace furrow {

// loads_ refers to the settings_ member, so settings_ must stay declared before it.
LocalVideoAdNetwork::LocalVideoAdNetwork(CallbackQueue& callbacks, LocalAdScreen& screen,
                                         LocalAdSettings settings)
    : callbacks_(callbacks), screen_(screen), settings_(std::move(settings)), loads_(settings_) {}

void LocalVideoAdNetwork::initialize(const std::string& gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    // A repeated call updates the id and mode but starts no second load.
    if (!initialized_) {
        initialized_ = true;
        loadNext(settings_.loadDelaySeconds);
    }
}

bool LocalVideoAdNetwork::isReady(const std::string&) const {
    return ready_;
}

void LocalVideoAdNetwork::loadNext(float delay) {
    if (loading_ || !settings_.enabled) {
        return; // switched off: nothing is ever ready
    }
    loading_ = true;
    loads_.start(alive_, delay, [this](bool filled) {
        // Cleared first, or the retry below would stop at loadNext's own guard.
        loading_ = false;
        ready_ = filled;
        if (!filled) {
            loadNext(settings_.retrySeconds);
        }
    });
}

void LocalVideoAdNetwork::show(const std::string& placement, ResultHandler onResult) {
    auto report = [this, onResult](ShowResult r) {
        if (onResult) {
            callbacks_.post([onResult, r] { onResult(r); });
        }
    };
    if (!ready_) {
        report(ShowResult::Failed);
        return;
    }
    // Used up before presenting, so another show while this ad is up reports Failed.
    ready_ = false;
    FullScreenAd ad;
    ad.kind = FullScreenKind::Video;
    ad.source = placement.empty() ? "default placement" : placement;
    ad.seconds = settings_.videoSeconds;
    ad.onClosed = [this, report](bool watched) {
        report(watched ? ShowResult::Finished : ShowResult::Skipped);
        loadNext(settings_.loadDelaySeconds);
    };
    screen_.present(std::move(ad));
}

void LocalVideoAdNetwork::update(float realSeconds) {
    loads_.update(realSeconds);
}

} // namespace furrow
