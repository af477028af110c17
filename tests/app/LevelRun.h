#pragma once
// A level as the game runs it headless, in-process: the game's own content and services, the
// store in a fresh folder, fixed frames of 1/30 s and a fixed seed, started at a level the way
// `furrowdale --level N` starts it.

#include "app/Game.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/World.h"
#include "game/play/GameLogic.h"
#include "game/progress/PrefKeys.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace furrow::apptest {

namespace prefs = furrowdale::prefs;

inline constexpr float kTestFrame = 1.0f / 30.0f;

// The game as the tests run it: headless, on `data`, at fixed frames of kTestFrame and a fixed
// seed; PLAY_ECHO=1 shows its log.
inline std::unique_ptr<app::Game> headlessGame(app::Options o, const testsupport::TempDir& data) {
    o.headless = true;
    o.frameTime = kTestFrame;
    o.seed = 7;
    o.dataDir = data.path().string();
    auto game = std::make_unique<app::Game>(o);
    game->world().log().setEcho(std::getenv("PLAY_ECHO") != nullptr);
    return game;
}

struct LevelRun {
    static constexpr float kFrame = kTestFrame;
    testsupport::TempDir data{"furrowdale-level"};
    std::unique_ptr<app::Game> game;
    World* w = nullptr;

    // `before` stores what the player's earlier progress left behind. With `screen` the run has
    // an offscreen device to take screenshots on.
    template <class Before>
    LevelRun(int level, Before&& before, bool screen = false) {
        // Storing first: the level scene reads its level when it is built.
        {
            app::Options o;
            o.headless = true;
            o.dataDir = data.path().string();
            o.scene = "startup";
            app::Game seed(o);
            seed.world().log().setEcho(false);
            before(seed.world().store());
        }
        app::Options o;
        o.level = level;
        o.noAds = true;
        if (screen) {
            o.screenshot = (data.path() / "shot.png").string();
        }
        game = headlessGame(o, data);
        w = &game->world();
    }
    explicit LevelRun(int level) : LevelRun(level, [](IntStore&) {}) {}

    furrowdale::GameLogic& logic() { return *w->findObjectOfType<furrowdale::GameLogic>(); }
    Object& at(const std::string& path) {
        Object* o = w->activeScene().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void frame() { w->frame(kFrame); }
    // Lets the autopilot play until the level is over or the level's timer would have run out;
    // every input it gave, in order.
    std::vector<std::string> autoplay() {
        app::Autopilot& pilot = app::Autopilot::install(*w);
        std::vector<std::string> actions;
        pilot.onAction = [&](long, const std::string& a) {
            actions.push_back(a);
        };
        pilot.setEnabled(true);
        const float timer = logic().timer;
        while (!pilot.finished() && seconds() < timer) {
            frame();
        }
        pilot.onAction = nullptr;
        return actions;
    }
    double seconds() const { return w->time().time(); }
};

} // namespace furrow::apptest
