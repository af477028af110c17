/*
 * Plays whatever full-screen ad the SDK's ad screen shows, looking it up again at each call and
 * keeping only the text for describe.
 */
#include "app/autopilot/AdPlayer.h"

#include "app/autopilot/Hands.h"
#include "engine/core/World.h"
#include "engine/sdk/LocalAdScreen.h"
#include "engine/sdk/SdkServices.h"

namespace furrow::app {

namespace {

std::optional<FullScreenView> adOnScreen(World& w) {
    SdkServices* sdk = SdkServices::find(w);
    LocalAdScreen* screen = sdk ? sdk->adScreen() : nullptr;
    return screen ? screen->fullScreen() : std::nullopt;
}

} // namespace

bool AdPlayer::wants(World& w) {
    return adOnScreen(w).has_value();
}

void AdPlayer::play(World& w, Hands& hands) {
    // Dereferenced below without a check, so play may be called only in a frame where wants has
    // just returned true.
    const auto ad = adOnScreen(w);
    hands.letGo(); // no pedal stays down under an ad
    if (ad->kind == FullScreenKind::Video) {
        doing_ = "watching a rewarded video";
    } else if (ad->canClose && hands.closeAd()) {
        doing_ = "closing an ad";
    } else {
        doing_ = "waiting to close an ad";
    }
}

} // namespace furrow::app
