/*
 * Follows a level to its end and beyond: cleared, failed, skipped, restarted, left for the menu,
 * or continued after a respawn video. The tests set the stored level and progress before loading,
 * because the level reads them as it starts, then call GameLogic or click its buttons and step the
 * clock. Payment and progress change at once, while canvases, video results and scene changes
 * arrive later, so the checks are placed around those delays. A level's first ending counts, and
 * several tests try a second one to prove that it changes nothing.
 */
#include "PlayTestWorld.h"
#include "game/play/SharedFlags.h"

#include <gmock/gmock.h>

namespace furrowdale::playtest {
namespace {

using ::testing::ElementsAre;

// Counts exact matches, so a test can tell an event logged twice from one logged once.
int count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// A watched video from the video network, as the player would get it from the watch button.
void watchVideo(PlayTestWorld& t) {
    // Must come before the click, since a watch click without a ready video only brings up a
    // toast. A failed ASSERT in here ends the helper, not the test that called it.
    t.video->ready = true;
    ASSERT_TRUE(t.click(ui::kWatch));
    ASSERT_TRUE(t.video->reportResult(furrow::ShowResult::Finished));
    t.w.frame(t.frameSeconds); // the result arrives on the main thread in the next frame
}

TEST(PlayClear, PaysOpensTheNextLevelAndShowsTheClearCanvasLater) {
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 7);
    t.prefs().set(prefs::clear, 7);
    t.prefs().set(prefs::coins, 100);
    GameLogic& g = t.load("7");
    // Set before the clear, so that the ad shown along with the clear canvas can come from this
    // network.
    t.video->ready = true;

    g.ClearCanvasShow();
    // A clear pays 50 coins per level: 7 * 50 = 350 on top of the 100 already stored.
    EXPECT_EQ(t.prefs().get(prefs::coins), 450);
    EXPECT_EQ(t.prefs().get(prefs::clear), 8);
    EXPECT_THAT(t.events(), ElementsAre("D_004_LevelNumber7Complete"));
    // The money and progress are already stored here, but the canvas is still to come: hidden at
    // 1.28 s and shown by 1.32 s.
    t.run(1.28f);
    EXPECT_FALSE(t.shown(ui::kClear));
    EXPECT_TRUE(t.video->shown.empty());
    t.run(0.04f);
    EXPECT_TRUE(t.shown(ui::kClear));
    EXPECT_FALSE(t.shown(ui::kMain));
    EXPECT_TRUE(t.shown("Vehicles/Drone0")); // a drone is no kit vehicle: the level leaves it be
    // The video network's ad comes first when it is ready.
    ASSERT_EQ(t.video->shown.size(), 1u);
    EXPECT_EQ(t.video->shown[0].placement, "");
    // The star display writes its values and shows them: even slots 3, odd slots 1.
    EXPECT_EQ(t.prefs().get(prefs::levelStarKey(0)), 3);
    EXPECT_EQ(t.prefs().get(prefs::levelStarKey(1)), 1);
    EXPECT_EQ(t.sprite(ui::kStars + "/Star0"), "star_filled");
    EXPECT_EQ(t.sprite(ui::kStars + "/Star1"), "star_empty");
    EXPECT_EQ(t.sprite(ui::kStars + "/Star2"), "star_filled");

    // A second finish pays nothing and schedules nothing; it only logs again.
    g.ClearCanvasShow();
    // Longer than the delay of the canvas, so a second scheduled one would have shown its ad by
    // now and raised the count below.
    t.run(2.0f);
    EXPECT_EQ(t.prefs().get(prefs::coins), 450);
    EXPECT_EQ(t.prefs().get(prefs::clear), 8);
    EXPECT_EQ(count(t.events(), "D_004_LevelNumber7Complete"), 2);
    EXPECT_EQ(t.video->shown.size(), 1u);
}

TEST(PlayClear, ATimeOutAfterAClearOnlyLogsTheFail) {
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 2);
    GameLogic& g = t.load("2");
    g.ClearCanvasShow();
    // Time runs out almost at once, while the clear canvas is still waiting for its delay, so the
    // late fail has every chance to get in first.
    g.timer = 0.01f;
    t.run(2.0f);
    EXPECT_TRUE(t.shown(ui::kClear));
    EXPECT_FALSE(t.shown(ui::kFailed));
    EXPECT_EQ(count(t.events(), "D_004_FailLevelNumber2"), 1);
    // Nor does the fuel running dry put the respawn panel over the clear canvas.
    t.fuel().LevelOverCallOfGameLogic();
    EXPECT_FALSE(t.shown(ui::kRespawn));
    EXPECT_TRUE(t.shown(ui::kClear));
}

TEST(PlayNext, NextAndSkipLoadTheFollowingLevel) {
    struct Case {
        int level;
        const char* scene;
        bool skip;
        int levelReal;
        const char* next;
        // The stored total after the move, at 50 coins per level: skipping level 12 gives 600.
        // Paying twice would show as 1200.
        int coins; // paid by a skip; a next was paid at the clear
    } cases[] = {
        {9, "9", false, 10, "10", 450},   {10, "10", false, 11, "1", 500}, {19, "9", false, 20, "10", 950},
        {20, "10", false, 21, "1", 1000}, {12, "2", true, 13, "3", 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.skip ? " skip" : " next"));
        PlayTestWorld t;
        t.prefs().set(prefs::LevelReal, c.level);
        t.prefs().set(prefs::clear, c.level);
        GameLogic& g = t.load(c.scene);
        // Pressed twice in one frame (two fingers): it pays and moves on once.
        if (c.skip) {
            // The skip button belongs to the fail canvas, so the level has to fail before it can
            // be clicked.
            g.FailedCanvasShow();
            ASSERT_TRUE(t.click(ui::kSkip));
            // The result of the second click is left unchecked. What counts is that coins, clear
            // and LevelReal below have moved by one step only.
            t.click(ui::kSkip);
        } else {
            g.ClearCanvasShow();
            // Waits out the delay of the clear canvas, which holds the next button.
            t.run(1.4f);
            ASSERT_TRUE(t.click(ui::kNext));
            t.click(ui::kNext);
        }
        EXPECT_EQ(t.prefs().get(prefs::coins), c.coins);
        EXPECT_EQ(t.prefs().get(prefs::clear), c.level + 1);
        EXPECT_EQ(t.prefs().get(prefs::LevelReal), c.levelReal);
        // The stored values change with the click, but the new scene becomes active only in the
        // next frame.
        t.w.frame(t.frameSeconds);
        EXPECT_EQ(t.w.activeSceneName(), c.next);
    }
}

TEST(PlayFail, TheSkipButtonGoesAwayFromClear48AndOnTheLastLevel) {
    struct Case {
        int level, clear;
        // Hidden once the stored clear value reaches 48, so 47 is the last value that still shows
        // the button. The stored value decides here: level 12 appears with both results.
        bool skipShown;
    } cases[] = {{12, 47, true}, {12, 48, false}, {47, 50, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clear);
        PlayTestWorld t;
        t.prefs().set(prefs::LevelReal, c.level);
        t.prefs().set(prefs::clear, c.clear);
        GameLogic& g = t.load(std::to_string(level::sceneNumberOf(c.level)));
        g.FailedCanvasShow();
        EXPECT_TRUE(t.shown(ui::kFailed));
        EXPECT_EQ(t.shown(ui::kSkip), c.skipShown);
    }
}

TEST(PlayFail, FailStopsPlayAndShowsOnlyTheFailCanvas) {
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 2);
    GameLogic& g = t.load("2");
    // Opens the respawn panel first, so the fail has an open panel to close and not just hidden
    // ones to leave alone.
    g.RespawnCanvasShow();
    g.FailedCanvasShow();
    EXPECT_TRUE(t.shown(ui::kFailed));
    for (const auto& hidden : {ui::kMain, ui::kPause, ui::kClear, ui::kRespawn}) {
        EXPECT_FALSE(t.shown(hidden)) << hidden;
    }
    EXPECT_FALSE(t.shown("Vehicles/Tractor0"));
    EXPECT_FLOAT_EQ(t.w.time().timeScale(), 1);
    // The same flag is set by a clear. With it set, the clear below finds the level already ended
    // and pays nothing.
    EXPECT_TRUE(g.onceTimeComp);
    // A clear after a fail only logs.
    g.ClearCanvasShow();
    EXPECT_EQ(t.prefs().get(prefs::coins), 0);
}

// All three cases start with the same stored kind, so the different target for level 14 comes from
// the level itself and not from the setup.
TEST(PlayMenu, LeavingGoesToTheVehicleSelectionOrTheMap) {
    struct Case {
        const char* what;
        int level;
        const char* target;
    } cases[] = {
        {"ground level from the map", 5, "CarSelection"},
        {"direct level", 18, "CarSelection"},
        {"drone level", 14, "LevelSelect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayTestWorld t;
        t.prefs().set(prefs::LevelReal, c.level);
        t.prefs().set(prefs::OtherThanAttach, prefs::kGroundLevel); // as the map leaves ground levels
        t.load(std::to_string(level::sceneNumberOf(c.level)));
        // Pausing stops the clock, so leaving must set the time scale back to 1, or the next scene
        // would start frozen.
        t.click(ui::kPauseButton);
        ASSERT_TRUE(t.click(ui::kPauseMenu));
        EXPECT_FLOAT_EQ(t.w.time().timeScale(), 1);
        t.w.frame(t.frameSeconds);
        EXPECT_EQ(t.w.activeSceneName(), c.target);
    }

    // A ground level reached with next from a drone level still holds the drone kind.
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 14);
    t.prefs().set(prefs::clear, 14);
    GameLogic& g = t.load("4");
    g.ClearCanvasShow();
    t.run(1.4f);
    t.click(ui::kNext);
    t.w.frame(t.frameSeconds);
    ASSERT_EQ(t.w.activeSceneName(), "5");
    t.w.frame(t.frameSeconds);
    // Looked up again through t.logic(), because g belongs to scene "4", which is gone by now.
    t.logic().GoToMainMenu();
    t.w.frame(t.frameSeconds);
    EXPECT_EQ(t.w.activeSceneName(), "LevelSelect");
}

TEST(PlayRestart, RestartLoadsTheSameSceneAfresh) {
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 3);
    GameLogic& first = t.load("3");
    // Moves the timer well away from its start value, so that the 120 expected after the restart
    // can only come from a fresh level.
    first.timer = 10;
    first.FailedCanvasShow();
    ASSERT_TRUE(t.click("LevelUI/FailedCanvas/Panel/Restart"));
    t.w.frame(t.frameSeconds);
    // One frame brings in the new scene and another lets it run. The timer check allows 0.1 s for
    // the time that has already passed, and first must not be used from here on.
    t.w.frame(t.frameSeconds);
    EXPECT_EQ(t.w.activeSceneName(), "3");
    EXPECT_FALSE(t.logic().onceTimeComp);
    EXPECT_NEAR(t.logic().timer, 120, 0.1f);
    EXPECT_TRUE(t.shown(ui::kMain));
}

TEST(PlayRespawn, DamageThenAWatchedVideoRepairsAndPlayGoesOn) {
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 2);
    GameLogic& g = t.load("2");
    t.run(2.0f);
    t.at(ui::kDamage).getComponent<furrow::Image>()->setFillAmount(1);
    // The full damage gauge, this flag and the stored reason are set by hand to stand for a
    // wrecked vehicle. The watched video has to undo all three.
    t.w.classState<TractorAddOnScriptFlags>().oncetime2 = true;
    t.prefs().set(prefs::RespawnPref, prefs::kRespawnWrecked);
    g.RespawnCanvasShow();

    EXPECT_TRUE(t.shown(ui::kRespawn));
    EXPECT_FALSE(t.shown(ui::kMain));
    EXPECT_FALSE(t.shown("Vehicles/Tractor0"));
    EXPECT_EQ(t.text(ui::kRespawnTitle), "Repair");
    EXPECT_EQ(t.text(ui::kRespawnText), "Watch Video Repair Damage");
    // The level's timer must stand still while the panel is open, although the panel's own
    // countdown keeps running.
    const float frozen = g.timer;
    t.run(1.0f);
    EXPECT_FLOAT_EQ(g.timer, frozen);
    EXPECT_LT(t.fill(ui::kRespawnFill), 1.0f); // the panel's countdown runs

    watchVideo(t);
    EXPECT_FALSE(t.shown(ui::kRespawn));
    EXPECT_TRUE(t.shown(ui::kMain));
    EXPECT_FALSE(t.shown(ui::kFailed));
    EXPECT_TRUE(t.shown("Vehicles/Tractor0"));
    EXPECT_FLOAT_EQ(t.fill(ui::kDamage), 0);
    EXPECT_EQ(t.prefs().get(prefs::RespawnPref), prefs::kRespawnNone);
    EXPECT_FALSE(t.w.classState<TractorAddOnScriptFlags>().oncetime2);
    EXPECT_FALSE(g.OnceBoolOfReswpawn);
    t.run(1.0f);
    // Play resumes from the frozen value, so the timer drops below it and does not start again
    // from the top.
    EXPECT_LT(g.timer, frozen);

    // The panel can open again.
    t.prefs().set(prefs::RespawnPref, prefs::kRespawnWrecked);
    // The reason is stored again just before this call, because the video reset it to
    // kRespawnNone.
    g.RespawnCanvasShow();
    EXPECT_TRUE(t.shown(ui::kRespawn));
    t.w.frame(t.frameSeconds);
    // More than a second of the first countdown was used up, so a nearly full bar shows that none
    // of it carried over.
    EXPECT_GT(t.fill(ui::kRespawnFill), 0.99f); // its countdown starts over
}

TEST(PlayRespawn, TheDeclineButtonAndTheRunOutCountdownFail) {
    for (bool decline : {true, false}) {
        SCOPED_TRACE(decline ? "decline" : "countdown");
        PlayTestWorld t;
        t.prefs().set(prefs::LevelReal, 2);
        GameLogic& g = t.load("2");
        t.prefs().set(prefs::RespawnPref, prefs::kRespawnWrecked);
        g.RespawnCanvasShow();
        if (decline) {
            ASSERT_TRUE(t.click(ui::kNoThanks));
        } else {
            // The two runs bracket the countdown of 10 s: no fail at 9.9 s, failed by 10.1 s.
            t.run(9.9f);
            EXPECT_FALSE(t.shown(ui::kFailed));
            t.run(0.2f);
        }
        EXPECT_TRUE(t.shown(ui::kFailed));
        EXPECT_FALSE(t.shown(ui::kRespawn));
    }
}

TEST(PlayRespawn, AVideoThatStartsHoldsTheCountdownAndNoVideoLeavesItRunning) {
    for (bool videoReady : {true, false}) {
        SCOPED_TRACE(videoReady ? "a video is ready" : "no video");
        PlayTestWorld t;
        t.prefs().set(prefs::LevelReal, 2);
        GameLogic& g = t.load("2");
        t.video->ready = videoReady;
        t.prefs().set(prefs::RespawnPref, prefs::kRespawnWrecked);
        g.RespawnCanvasShow();
        t.run(2.0f);
        ASSERT_TRUE(t.click(ui::kWatch));
        if (!videoReady) {
            EXPECT_THAT(t.device->toasts, ElementsAre("Sorry! No Video Avalible"));
            // 2.0 s before the click plus 7.9 s makes 9.9 s, so a click without a video neither
            // restarts nor pauses the countdown. The next 0.2 s lets it run out.
            t.run(7.9f);
            EXPECT_TRUE(t.shown(ui::kRespawn)) << "the panel stays for the rest of its countdown";
            t.run(0.2f);
            EXPECT_TRUE(t.shown(ui::kFailed));
            continue;
        }
        // No result is ever reported in this case. The panel is open for 17 s in all, far beyond
        // 10 s, so starting the video alone must hold the countdown.
        t.run(15.0f); // longer than the countdown: the video may be playing all that time
        EXPECT_TRUE(t.shown(ui::kRespawn));
        EXPECT_FALSE(t.shown(ui::kFailed));
        // Declining must still work while the countdown is held, otherwise the player could be
        // left on the panel with no way to end it.
        ASSERT_TRUE(t.click(ui::kNoThanks));
        EXPECT_TRUE(t.shown(ui::kFailed));
    }
}

} // namespace
} // namespace furrowdale::playtest
