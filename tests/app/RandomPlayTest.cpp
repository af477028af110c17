// Soak: a player with no plan taps, holds and leaves the window at random through ten minutes of
// level 2, for a few seeds. Under the sanitizer build this is the run that finds a crash, a leak
// or a bad read that no planned test walks into; afterwards the stored progress still reads back.

#include "LevelRun.h"
#include "app/RandomPlayer.h"

#include <gtest/gtest.h>

namespace furrow::apptest {
namespace {

class RandomPlay : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomPlay, TenMinutesOfRandomPlayEndCleanlyAndTheStoreStillReads) {
    LevelRun run(2);
    auto& player = app::RandomPlayer::install(*run.w, GetParam());
    const int frames = static_cast<int>(600 / LevelRun::kFrame);
    for (int i = 0; i < frames; ++i) {
        run.frame();
    }
    EXPECT_GT(player.taps(), 100) << player.describe();
    EXPECT_GT(player.inputChanges(), 500) << player.describe();
    EXPECT_FALSE(run.w->activeSceneName().empty());
    const std::string data = run.data.path().string();
    run.game.reset();

    app::Options o;
    o.headless = true;
    o.dataDir = data;
    o.scene = "startup";
    app::Game again(o);
    again.world().log().setEcho(false);
    IntStore& store = again.world().store();
    EXPECT_GE(store.get(prefs::coins), 0);
    // The player may leave level 2 for the vehicle selection and the map and pick another level
    // there; whatever was picked last reads back as a level.
    EXPECT_GE(store.get(prefs::LevelReal), 1);
    EXPECT_LE(store.get(prefs::LevelReal), 50);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Values(1u, 2u, 3u));

} // namespace
} // namespace furrow::apptest
