// The delivery run of scene "10": the autopilot drives the truck along the farm roads to the
// market through the player's own means, and level 50, the last, ends the game with the closing
// screen after its clear canvas.
#include "LevelRun.h"

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/TransportPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/fieldwork/TransportTruck.h"
#include "game/play/ClosingScreen.h"

#include <gmock/gmock.h>

namespace furrow::apptest {
namespace {

// Plays the level to its end; the seconds it took.
double deliver(LevelRun& r) {
    r.autoplay();
    // The autopilot is looked up only after the run and dereferenced without a check, so
    // autoplay() must have left one in the world by then.
    const app::Autopilot& pilot = *app::Autopilot::find(*r.w);
    EXPECT_TRUE(pilot.finished()) << pilot.describe() << " after " << r.seconds() << " s";
    return r.seconds();
}

// Runs a fixed number of whole frames with no early exit; the cast drops a part frame, so the wait
// never overshoots the seconds asked for.
void waitFor(LevelRun& r, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / LevelRun::kFrame); ++i) {
        r.frame();
    }
}

TEST(TransportPlayer, SlowsOnlyForRealBends) {
    const Vec2 next{40, 0};
    const app::Path bend = app::bendPath({0, -40}, {0, 0}, &next, 26, 6);
    // The way in runs along +y and the way out along +x, a right-angle turn, which gives five
    // points; without a next waypoint the same leg gives three.
    ASSERT_EQ(bend.size(), 5u);
    EXPECT_EQ(bend[1].speed, 26) << "full speed on the straight";
    EXPECT_EQ(bend[2].speed, 6) << "slow into the bend";
    EXPECT_EQ(bend[3].speed, 6) << "and round it";
    EXPECT_EQ(bend[4].speed, 26);
    // This waypoint lies on the line of the leg itself, so the heading does not change and no
    // point may drop from 26 to 6.
    const Vec2 ahead{0, 40};
    for (const auto& p : app::bendPath({0, -40}, {0, 0}, &ahead, 26, 6)) {
        EXPECT_EQ(p.speed, 26) << "a waypoint on a straight is no bend";
    }
    EXPECT_EQ(app::bendPath({0, -40}, {0, 0}, nullptr, 26, 6).size(), 3u) << "the last one: no turn after it";
}

#if !defined(__SANITIZE_ADDRESS__)
// Left out of builds that define __SANITIZE_ADDRESS__; the level 50 run below stays in them.
TEST(TransportAutoplay, TheTruckDeliversAlongTheFarmRoadsUnwrecked) {
    LevelRun r(10, [](IntStore& s) {
        s.set(prefs::clear, 10);
        // Starting from a balance other than zero shows that the reward is added to the coins, not
        // stored over them.
        s.set(prefs::coins, 40);
    });
    ASSERT_TRUE(r.game->started());
    ASSERT_EQ(r.w->activeSceneName(), "10");
    furrowdale::GameLogic& g = r.logic();
    for (const auto& slot : g.AllTractor) {
        ASSERT_TRUE(slot && slot->getComponent<furrowdale::TransportTruck>()) << "every slot is the truck";
    }
    EXPECT_FLOAT_EQ(g.MultiplyForPercentage, 5) << "the scene's own rate";
    // Copied before the drive, so the comparison below uses the starting value even if the field
    // changes during play.
    const float timer = g.timer;
    const double took = deliver(r);
    EXPECT_LT(took, timer) << "within the level's timer";
    EXPECT_LT(g.DamageImage->fillAmount, 1.0f) << "not wrecked on the way";
    // As long as the 2 s and 4 s waits of the level 50 test together, so a closing screen due here
    // would have shown by the check below.
    waitFor(r, 6);
    EXPECT_TRUE(g.ClearCanvas->activeSelf());
    EXPECT_EQ(r.w->store().get(prefs::clear), 11);
    // The reward is 50 coins times the level number: 40 + 500 = 540 here, and 40 + 2500 = 2540 for
    // level 50.
    EXPECT_EQ(r.w->store().get(prefs::coins), 40 + 50 * 10);
    EXPECT_FALSE(r.at("ClosingScreen/Canvas").activeSelf()) << "only the last level ends the game";
    std::cout << "level 10 delivered by the autopilot after " << took << " s of " << timer << " s\n";
}
#endif

TEST(TransportAutoplay, LevelFiftyEndsTheGameWithTheClosingScreen) {
    LevelRun r(50, [](IntStore& s) {
        s.set(prefs::clear, 50);
        s.set(prefs::coins, 40);
    });
    ASSERT_TRUE(r.game->started());
    furrowdale::GameLogic& g = r.logic();
    deliver(r);
    EXPECT_LT(g.DamageImage->fillAmount, 1.0f);
    waitFor(r, 2);
    ASSERT_TRUE(g.ClearCanvas->activeSelf()) << "first the clear canvas";
    EXPECT_FALSE(g.nEXTbTN->isInteractable()) << "no level after the last";
    // Fetched while still inactive, and the same reference is read again after the wait, so the
    // scene must not change in between.
    Object& closing = r.at("ClosingScreen/Canvas");
    EXPECT_FALSE(closing.activeSelf());
    waitFor(r, 4);
    EXPECT_TRUE(closing.activeSelf()) << "then the closing screen";
    EXPECT_FALSE(g.ClearCanvas->activeSelf());
    // Clearing level 50 still raises the stored value by one, so it can stand one past the last
    // level.
    EXPECT_EQ(r.w->store().get(prefs::clear), 51) << "every level button is open";
    EXPECT_EQ(r.w->store().get(prefs::coins), 40 + 50 * 50);

    ASSERT_TRUE(EventSystem::of(*r.w).click(r.at("ClosingScreen/Canvas/Panel/Menu")));
    // The scene is checked two frames after the click, not straight after it.
    r.frame();
    r.frame();
    EXPECT_EQ(r.w->activeSceneName(), "MainMenu");
}

} // namespace
} // namespace furrow::apptest
