/*
 * Checks the level rules, the countdown text and the camera presets as plain functions, with no
 * world or scene loaded. Most tests walk a table of inputs and expected results, with rows placed
 * on both sides of the points where a rule changes. The camera test also feeds the returned
 * counter back in, as repeated button presses would.
 */
#include "game/play/LevelRules.h"
#include "engine/core/Random.h"
#include "game/play/CameraPresets.h"
#include "game/play/Countdown.h"

#include <gtest/gtest.h>
#include <set>

using namespace furrowdale;

namespace {

// Scenes repeat in tens and the environment changes with each ten. Level 20 gives (20 - 1) % 10 +
// 1 = scene 10 and (20 - 1) / 10 = environment 1.
TEST(LevelRules, SceneNumbersAndEnvironmentsByLevel) {
    struct Case {
        int level, scene, environment;
    } cases[] = {{1, 1, 0},  {5, 5, 0},  {10, 10, 0}, {11, 1, 1}, {14, 4, 1}, {20, 10, 1},
                 {21, 1, 2}, {31, 1, 3}, {40, 10, 3}, {41, 1, 4}, {50, 10, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(level::sceneNumberOf(c.level), c.scene);
        EXPECT_EQ(level::environmentIndex(c.level), c.environment);
    }
}

// The decade sets the rate in ordinary scenes: level 14 gets 2.04 and level 21 gets 1.92, whatever
// the scene's own value. Scene "8" gets 0.17 in both decades tested, and scene "10" keeps the
// value passed in, as levels 10 and 50 show.
TEST(LevelRules, ProgressRateByDecadeExceptScenesEightAndTen) {
    struct Case {
        int level;
        const char* scene;
        float sceneValue, rate;
    } cases[] = {
        {5, "5", 9, 2.38f},     {10, "10", 9, 9},    {14, "4", 9, 2.04f}, {18, "8", 9, 0.17f},
        {8, "8", 9, 0.17f},     {21, "1", 9, 1.92f}, {35, "5", 9, 1.75f}, {41, "1", 9, 1.61f},
        {50, "10", 3.5f, 3.5f}, {12, "Yard", 4, 4}, // a scene that is not a level scene keeps its value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " in " + c.scene);
        EXPECT_FLOAT_EQ(level::progressRate(c.level, c.scene, c.sceneValue), c.rate);
    }
}

// The second argument is the stored rating state: 0 and 1 still allow the prompt, and 2 stops it
// for all 50 levels.
TEST(LevelRules, RatePromptOnEveryThirdLevelUntilRated) {
    std::set<int> due;
    for (int n = 1; n <= 50; ++n) {
        if (level::ratePromptDue(n, 0)) {
            due.insert(n);
        }
        EXPECT_FALSE(level::ratePromptDue(n, 2)) << n;
    }
    std::set<int> expected;
    for (int n = 3; n <= 48; n += 3) {
        expected.insert(n);
    }
    EXPECT_EQ(due, expected);
    EXPECT_TRUE(level::ratePromptDue(6, 1));
}

// Below level 10 a numbered active scene decides the next scene, even when it disagrees with the
// level: level 3 in "5" goes on to "6". From level 10 on the level number decides, so 19 leads to
// level 20 in scene "10".
TEST(LevelRules, NextLevelAndMenuTargets) {
    struct Case {
        int level;
        const char* active;
        int levelReal;
        const char* scene;
        bool fromActive;
    } cases[] = {
        {9, "9", 10, "10", true},   {10, "10", 11, "1", false}, {19, "9", 20, "10", false},
        {20, "10", 21, "1", false}, {12, "2", 13, "3", false},  {3, "5", 4, "6", true},
        {4, "Yard", 5, "5", false}, // not a numbered scene: by the level's own rule
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto next = level::nextLevel(c.level, c.active);
        EXPECT_EQ(next.levelReal, c.levelReal);
        EXPECT_EQ(next.scene, c.scene);
        EXPECT_EQ(next.sceneFromActive, c.fromActive);
    }
    EXPECT_EQ(level::menuScene(2), "CarSelection");
    EXPECT_EQ(level::menuScene(1), "LevelSelect");
    EXPECT_EQ(level::menuScene(0), "LevelSelect");
    EXPECT_FALSE(level::skipHidden(47));
    EXPECT_TRUE(level::skipHidden(48));
}

TEST(LevelRules, FuelOffersAndSky) {
    EXPECT_EQ(level::fuelExtraOffers("1"), 60);
    EXPECT_EQ(level::fuelExtraOffers("2"), 2);
    EXPECT_EQ(level::fuelExtraOffers("3"), 1);
    EXPECT_EQ(level::fuelExtraOffers("4"), 0);
    EXPECT_EQ(level::fuelExtraOffers("10"), 0);

    // The fixed seed makes the draws repeatable, and 200 of them are ample for all three skies to
    // turn up.
    furrow::Random random(7);
    std::set<int> skies;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(level::skyIndex("1", random), 0);
        skies.insert(level::skyIndex("2", random));
    }
    EXPECT_EQ(skies, (std::set<int>{0, 1, 2}));
}

// Seconds are rounded, but never up to 60: 61.5 gives 1:02, while 59.7 stays at 0:59 and 119.6 at
// 1:59. Times below zero show 0:00, and the trailing space is part of the text.
TEST(Countdown, DisplayFormat) {
    struct Case {
        float timer;
        const char* text;
    } cases[] = {
        {65.3f, "1:05 "},   {59.7f, "0:59 "},  {59.2f, "0:59 "}, {0.4f, "0:00 "},   {0.5f, "0:01 "},
        {600.0f, "10:00 "}, {119.6f, "1:59 "}, {61.5f, "1:02 "}, {-0.01f, "0:00 "}, {-75.0f, "0:00 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timer);
        auto p = countdown::split(c.timer);
        EXPECT_EQ(countdown::display(p.minutes, p.second), c.text);
    }
}

TEST(CameraPresets, ButtonCycleAndResume) {
    // Six presses from 0: A B C D E A.
    int counter = 0;
    std::vector<int> applied;
    for (int i = 0; i < 6; ++i) {
        auto s = camera::change(counter);
        ASSERT_TRUE(s.apply);
        applied.push_back(*s.apply);
        // The fifth press applies 4 and returns counter 0, which is why the sixth applies 0 again.
        // Counter 5 does not occur in this cycle and is tried on its own below.
        counter = s.counter;
    }
    EXPECT_EQ(applied, (std::vector<int>{0, 1, 2, 3, 4, 0}));
    EXPECT_EQ(counter, 1);
    auto f = camera::change(5);
    EXPECT_EQ(f.apply, 5);
    EXPECT_EQ(f.counter, 0);
    // Past the last preset nothing is applied, yet the counter still moves on, from 6 to 7.
    EXPECT_FALSE(camera::change(6).apply);
    EXPECT_EQ(camera::change(6).counter, 7);

    struct Case {
        int counter;
        std::optional<int> apply;
        int after;
    } resumes[] = {{0, std::nullopt, 0}, {1, 0, 1}, {3, 2, 3}, {5, 4, 0}, {6, 5, 0}, {7, std::nullopt, 7}};
    // Resuming reapplies the preset of the last press, one below the counter: 3 gives preset 2 and
    // stays 3. Counters 5 and 6 also wrap to 0, while 0 and 7 apply nothing.
    for (const auto& c : resumes) {
        SCOPED_TRACE(c.counter);
        auto s = camera::resume(c.counter);
        EXPECT_EQ(s.apply, c.apply);
        EXPECT_EQ(s.counter, c.after);
    }

    // The same preset number can differ by scene: number 2 is the start preset in "4" but has its
    // own values in "10".
    EXPECT_EQ(camera::preset(2, "4"), camera::kStartPreset);
    EXPECT_EQ(camera::preset(2, "10"), (camera::Preset{0, 30, 90}));
    EXPECT_EQ(camera::preset(4, "2"), (camera::Preset{-8.91f, 2.13f, 5}));
    EXPECT_EQ(camera::preset(5, "10"), (camera::Preset{0.001f, 4.5f, 5}));
}

} // namespace
