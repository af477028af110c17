/*
 * Runs the start-up screen as three delayed calls, queued together in start under the names
 * registered below. The two ad steps do nothing without an ads manager, and the step to the main
 * menu does not depend on them.
 */
#include "game/progress/SceneLoad.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/progress/SceneNames.h"

namespace furrowdale {

FURROW_TYPE(SceneLoad) {
    t.op("DelayBanner", &SceneLoad::DelayBanner);
    t.op("ShowInterstailAd", &SceneLoad::ShowInterstailAd);
    t.op("SceneDelay", &SceneLoad::SceneDelay);
}

void SceneLoad::start() {
    // Each delay counts from this start, not from the call before, so the menu load begins 13.5 -
    // 4.0 = 9.5 seconds after the interstitial step.
    invoke("DelayBanner", kBannerDelay);
    invoke("ShowInterstailAd", kInterstitialDelay);
    invoke("SceneDelay", kMenuDelay);
}

void SceneLoad::DelayBanner() {
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->OnShowBannerRectanagleLeft();
        ads->OnShowBannerTop();
    }
}

void SceneLoad::ShowInterstailAd() {
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->OnShowInterstitialtwo();
    }
}

void SceneLoad::SceneDelay() {
    world().loadSceneAsync(std::string(scenes::MainMenu));
}

} // namespace furrowdale
