/*
 * Takes the respawn offer while its panel is up and its video button can be tapped, with the
 * driving controls released.
 */
#include "app/autopilot/RespawnPlayer.h"

#include "app/autopilot/Hands.h"
#include "app/autopilot/LevelScan.h"
#include "engine/core/World.h"
#include "game/play/GameLogic.h"

namespace furrow::app {

namespace {

Object* watchButton(World& w) {
    auto* logic = levelLogic(w);
    if (!logic || !logic->RespawnPanel || !logic->RespawnPanel->activeInHierarchy()) {
        return nullptr;
    }
    return offered(logic->WatchVideoNormal);
}

} // namespace

bool RespawnPlayer::wants(World& w) {
    return watchButton(w) != nullptr;
}

void RespawnPlayer::play(World& w, Hands& hands) {
    hands.letGo();
    // Unscaled time keeps the retry wait running whatever the game's time scale. Only a tap that
    // went through restarts it.
    sinceTap_ += w.time().unscaledDeltaTime();
    if (sinceTap_ < kRetrySeconds) {
        return; // the video may be on its way
    }
    if (Object* watch = watchButton(w); watch && hands.tap(*watch)) {
        sinceTap_ = 0;
    }
}

} // namespace furrow::app
