// The autopilot's menu player takes the game from its start-up screen to a level, as a player
// would: it waits out the splash, closes a dialog left open, presses PLAY, picks the highest open
// level on the map, and a level played without a vehicle choice runs.

#include "LevelRun.h"

#include "app/Game.h"
#include "app/autopilot/Autopilot.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/menus/MainMenuController.h"
#include "game/play/GameLogic.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/levenew.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace furrow::apptest {
namespace {

namespace prefs = furrowdale::prefs;

// The game from its start-up screen with the autopilot on; `before` stores earlier progress.
struct Campaign {
    static constexpr float kFrame = kTestFrame;
    testsupport::TempDir data{"furrowdale-campaign"};
    std::unique_ptr<app::Game> game;
    World* w = nullptr;
    app::Autopilot* pilot = nullptr;

    explicit Campaign(int clear) {
        app::Options o;
        o.noAds = true;
        game = headlessGame(o, data);
        w = &game->world();
        w->store().set(prefs::clear, clear);
        pilot = &app::Autopilot::install(*w);
        pilot->setEnabled(true);
    }
    // Frames until `done` or `seconds` of game time; background loads get their turn.
    template <class Done>
    bool runUntil(Done done, float seconds) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (float t = 0; t < seconds && !done() && std::chrono::steady_clock::now() < limit; t += kFrame) {
            w->frame(kFrame);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return done();
    }
    bool inScene(const std::string& name) {
        return runUntil([&] { return w->activeSceneName() == name; }, 5.0f);
    }
    // Taps the shown button whose press runs `operation`, as a player would.
    bool tap(std::string_view operation) {
        Object* found = w->activeScene().findFirst([&](const Object& o) {
            auto* b = o.getComponent<Button>();
            if (!b || !b->isInteractable()) {
                return false;
            }
            for (const auto& binding : b->onClick) {
                if (binding.operation && binding.operation->name == operation) {
                    return true;
                }
            }
            return false;
        });
        return found && EventSystem::of(*w).click(*found);
    }
};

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

// What a player does on a fresh game with level 2 open: through the map and the vehicle selection
// into level 2, the clear, and back out to the map, where level 3 is open now.
TEST(MenuPlayer, LevelTwoByWayOfTheMapAndBackToTheMapWithLevelThreeOpen) {
    Campaign c(2);
    ASSERT_TRUE(c.runUntil([&] { return c.w->activeSceneName() == "CarSelection"; }, 40.0f))
        << c.pilot->describe();
    EXPECT_EQ(c.w->store().get(prefs::LevelReal), 2);
    ASSERT_TRUE(c.runUntil([&] { return c.w->activeSceneName() == "2"; }, 20.0f)) << c.pilot->describe();
    ASSERT_TRUE(c.runUntil([&] { return c.game->levelCleared(); }, 480.0f)) << c.pilot->describe();
    EXPECT_EQ(c.w->store().get(prefs::clear), 3);
    EXPECT_EQ(c.w->store().get(prefs::coins), 100);

    c.pilot->setEnabled(false);
    ASSERT_TRUE(c.tap("GoToMainMenu")) << "the clear panel's menu button";
    ASSERT_TRUE(c.inScene("CarSelection")) << "a ground level goes back to the vehicle selection";
    c.runUntil([] { return false; }, 0.2f);
    ASSERT_TRUE(c.tap("back"));
    ASSERT_TRUE(c.inScene("LevelSelect"));
    c.runUntil([] { return false; }, 0.2f);
    auto* map = c.w->findObjectOfType<furrowdale::levenew>();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->btn.size(), 50u);
    EXPECT_TRUE(map->btn[2]->isInteractable()) << "level 3 is open";
    EXPECT_FALSE(map->btn[3]->isInteractable()) << "level 4 is not";
    EXPECT_TRUE(map->btn[1]->object().findChild("Done")->activeSelf()) << "level 2 shows as cleared";
    EXPECT_TRUE(map->btn[2]->object().findChild("Next")->activeSelf()) << "level 3 is the one to play";
}

} // namespace
} // namespace furrow::apptest
