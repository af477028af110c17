// The rewarded videos of AdsManager: one offer asks for a video, the primary network plays it when
// it has one loaded, else the video network, else a toast; a watched video pays the receiver of
// the active scene.

#include "engine/core/World.h"
#include "engine/sdk/Config.h"
#include "game/ads/AdsManager.h"
#include "game/services/DeviceBridges.h"

#include <charconv>

namespace furrowdale {

using namespace furrow;

namespace {

// The shortest decimal that reads back as the same double: 1, 2.5, 0.1.
std::string decimal(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

constexpr const char* kBackupPlacement = "backupvideo";

} // namespace

void AdsManager::ShowPrimaryRewardedBackWithSecondary() {
    showRewardedVideo();
}

bool AdsManager::showRewardedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
        OnShowPrimaryRewardBasedVideo();
        return true;
    }
    const bool ready = secondaryReady();
    OnShowSecondaryRewardedVideo();
    return ready;
}

void AdsManager::OnShowPrimaryRewardBasedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
    } else {
        log("Reward based video ad is not ready yet");
    }
}

void AdsManager::OnShowSecondaryRewardedVideo() {
    if (secondaryReady()) {
        showSecondaryPlacement(zoneId);
    } else {
        showToast(world(), "Sorry! No Video Avalible");
    }
}

void AdsManager::OnShowSecondaryRewardedVideoBackUp() {
    if (secondaryReady()) {
        showSecondaryPlacement(kBackupPlacement);
    }
}

void AdsManager::RequestRewardBasedVideo() {
    if (rewardBasedVideo) {
        rewardBasedVideo->load(CreateAdRequest(), Config::of(world()).primaryAds.rewardedUnit);
    }
}

void AdsManager::HandleShowResult(ShowResult result) {
    if (result == ShowResult::Finished) {
        dispatchReward(world(), classState(world()).rewardRoutes);
    }
}

void AdsManager::showSecondaryPlacement(const std::string& placement) {
    secondary()->show(placement, [self = Ref<AdsManager>(this)](ShowResult result) {
        if (AdsManager* m = self.get()) {
            m->HandleShowResult(result);
        }
    });
}

void AdsManager::HandleRewardBasedVideoRewarded(const Reward& reward) {
    log("HandleRewardBasedVideoRewarded event received for " + decimal(reward.amount) + " " + reward.type);
    // Every ad manager that has started listens to the one video; only the current one pays, so
    // a reward is never paid twice.
    if (instance(world()) == this) {
        dispatchReward(world(), classState(world()).rewardRoutes);
    }
}

void AdsManager::HandleRewardBasedVideoLoaded() {
    log("HandleRewardBasedVideoLoaded event received");
}
void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void AdsManager::HandleRewardBasedVideoOpened() {
    log("HandleRewardBasedVideoOpened event received");
}
void AdsManager::HandleRewardBasedVideoStarted() {
    log("HandleRewardBasedVideoStarted event received");
}
void AdsManager::HandleRewardBasedVideoClosed() {
    log("HandleRewardBasedVideoClosed event received");
}
void AdsManager::HandleRewardBasedVideoLeftApplication() {
    log("HandleRewardBasedVideoLeftApplication event received");
}

} // namespace furrowdale
