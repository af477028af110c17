// The autopilot's menu player takes the game from its start-up screen to a level, as a player
// would: it waits out the splash, closes a dialog left open, presses PLAY, picks the highest open
// level on the map, and a level played without a vehicle choice runs.

#include "app/Game.h"
#include "app/autopilot/Autopilot.h"
#include "game/menus/MainMenuController.h"
#include "game/progress/PrefKeys.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace furrow::apptest {
namespace {

namespace prefs = furrowdale::prefs;

TEST(MenuPlayer, FromTheStartUpScreenToTheHighestOpenLevel) {
    testsupport::TempDir data{"furrowdale-menuplayer"};
    app::Options o;
    o.headless = true;
    o.noAds = true;
    o.frameTime = 1.0f / 30.0f;
    o.dataDir = data.path().string();
    app::Game game(o);
    World& w = game.world();
    w.log().setEcho(std::getenv("PLAY_ECHO") != nullptr);
    ASSERT_EQ(w.activeSceneName(), "startup");
    w.store().set(prefs::clear, 8); // levels 1 to 8 open; 8 is played without a vehicle choice
    app::Autopilot& pilot = app::Autopilot::install(w);
    pilot.setEnabled(true);

    bool openedTheQuitDialog = false;
    bool quitDialogUpOnLeaving = false;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int frame = 0;
         frame < 40 * 30 && w.activeSceneName() != "8" && std::chrono::steady_clock::now() < limit; ++frame) {
        w.frame(o.frameTime);
        if (auto* menu = w.findObjectOfType<furrowdale::MainMenuController>(); menu && menu->QuitPanel) {
            if (menu->started() && !openedTheQuitDialog) {
                // A dialog open on the menu is closed before anything else.
                menu->QuitPanel->setActive(true);
                openedTheQuitDialog = true;
            }
            quitDialogUpOnLeaving = menu->QuitPanel->activeSelf();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200)); // background loads get their turn
    }
    ASSERT_EQ(w.activeSceneName(), "8") << pilot.describe();
    EXPECT_EQ(w.store().get(prefs::LevelReal), 8);
    EXPECT_TRUE(openedTheQuitDialog);
    EXPECT_FALSE(quitDialogUpOnLeaving) << "the player closed it with the back key";
}

} // namespace
} // namespace furrow::apptest
