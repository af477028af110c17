// The push and analytics start-up behaviours run in every start of the game: through the start-up
// scene, and with --level N, which passes through it for one frame only.
#include "LevelRun.h"
#include "app/Services.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace furrow::apptest {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

TEST(StartUpServices, PushStartsAndOpenedNotificationsAreHandledInEveryStart) {
    for (bool throughLevel : {false, true}) {
        SCOPED_TRACE(throughLevel ? "--level 2" : "start-up scene");
        testsupport::TempDir data{"furrowdale-startup"};
        app::Options o;
        o.headless = true;
        o.noAds = true;
        o.dataDir = data.path().string();
        if (throughLevel) {
            o.level = 2;
        }
        app::Game game(o);
        World& w = game.world();
        w.log().setEcho(false);
        w.step(90, 1.0f / 30.0f);
        std::vector<std::string> lines = w.log().takeNew();
        EXPECT_THAT(lines, Contains("OnPushInit"));

        EXPECT_EQ(game.notify("Harvest time", std::string("open"), std::string(R"({"level": 3})")), "");
        w.step(2, 1.0f / 30.0f);
        EXPECT_THAT(w.log().takeNew(), Contains(HasSubstr("HandleNotificationOpened: Harvest time")));
    }
}

// A window's start makes the start-up scene's textures while its device opens, so they are found
// in the scene's files (its templates included) before the scene is built.
TEST(StartUpServices, TheFirstScenesTexturesAreKnownBeforeItIsBuilt) {
    testsupport::TempDir data{"furrowdale-startup-textures"};
    World w;
    w.log().setEcho(false);
    app::ServiceSettings settings;
    settings.contentDir = app::Game::defaultContentDir();
    settings.dataDir = data.path();
    settings.baseConfig = app::Game::defaultContentDir() / "config.json";
    app::installWorldServices(w, settings);
    EXPECT_TRUE(app::loadedSceneTextures(w).empty());
    ASSERT_TRUE(w.loadScene("startup"));
    auto found = app::loadedSceneTextures(w);
    for (const char* texture : {"grass", "gravel", "furrows", "crop_rows", "noise"}) {
        EXPECT_THAT(found, Contains(std::string_view(texture)));
    }
}

} // namespace
} // namespace furrow::apptest
