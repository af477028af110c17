// A level that runs out of fuel offers a rewarded video to go on: the autopilot takes it, watches
// the local video to its end, and plays the level on to its clear.
#include "app/Game.h"
#include "app/autopilot/Autopilot.h"
#include "engine/sdk/LocalAdScreen.h"
#include "engine/sdk/SdkServices.h"
#include "game/play/GameLogic.h"
#include "game/play/TriggerLEvelFailOnFuel.h"
#include "game/progress/PrefKeys.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace furrow::apptest {
namespace {

using ::testing::Contains;

TEST(RespawnAutoplay, OutOfFuelTheVideoIsWatchedAndTheLevelPlayedOn) {
    testsupport::TempDir data{"furrowdale-respawn"};
    app::Options o;
    o.headless = true;
    o.frameTime = 1.0f / 30.0f;
    o.seed = 7;
    o.level = 2;
    o.dataDir = data.path().string(); // the local ads on
    app::Game game(o);
    World& w = game.world();
    w.log().setEcho(std::getenv("PLAY_ECHO") != nullptr);
    app::Autopilot& pilot = app::Autopilot::install(w);
    std::vector<std::string> actions;
    pilot.onAction = [&](long, const std::string& a) {
        actions.push_back(a);
    };
    pilot.setEnabled(true);
    auto& logic = *w.findObjectOfType<furrowdale::GameLogic>();
    const auto run = [&](float seconds, auto done) {
        for (float t = 0; t < seconds && !done(); t += o.frameTime) {
            w.frame(o.frameTime);
        }
        return done();
    };
    run(40.0f, [] { return false; });

    // The fuel gauge runs dry as its animation's end event would have it.
    auto* fuel = w.findObjectOfType<furrowdale::TriggerLEvelFailOnFuel>();
    ASSERT_NE(fuel, nullptr);
    fuel->LevelOverCallOfGameLogic();
    ASSERT_TRUE(logic.RespawnPanel->activeSelf());
    LocalAdScreen& ads = *SdkServices::find(w)->adScreen();
    ASSERT_TRUE(
        run(3.0f, [&] { return ads.fullScreen() && ads.fullScreen()->kind == FullScreenKind::Video; }))
        << "the offer's video is taken: " << pilot.describe();
    EXPECT_THAT(actions, Contains("click LevelUI/RespawnPanel/Panel/WatchVideo"));
    EXPECT_EQ(pilot.describe(), "on watching a rewarded video");
    ASSERT_TRUE(run(20.0f, [&] { return !logic.RespawnPanel->activeSelf(); }))
        << "watched to its end, the level goes on";
    EXPECT_FALSE(logic.FailedCanvas->activeSelf());
    EXPECT_EQ(w.store().get(furrowdale::prefs::RespawnPref), furrowdale::prefs::kRespawnNone);

    ASSERT_TRUE(run(400.0f, [&] { return game.levelCleared(); })) << pilot.describe();
}

} // namespace
} // namespace furrow::apptest
