/*
 * Plays levels through clicks and frames to check the countdown, pausing, camera presets, settings
 * and the rate panel. Most tests load a level, act on a control or the level logic, run some
 * frames and compare the screen, the kit and the stored preferences. Open pause and settings
 * panels set the time scale to 0, so frames go by while the level stands still. A frame of length
 * 0 lets the same button be pressed again without moving time.
 */
#include "PlayTestWorld.h"
#include "engine/input/AppFocus.h"

#include <gmock/gmock.h>

namespace furrowdale::playtest {
namespace {

using ::testing::ElementsAre;
using Camera = std::array<float, 3>;

// Counts exact matches, so a test can tell an event sent once from one sent twice.
int count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

TEST(PlayCountdown, TimesOutOnceInTheFrameThatCrossesZero) {
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 6);
    GameLogic& g = t.load("6");
    // Less than one frame is left, so the next 0.02 s takes the timer from 0.01 to below zero.
    g.timer = 0.01f;
    t.w.frame(0.02f);
    EXPECT_TRUE(t.shown(ui::kFailed));
    EXPECT_FALSE(t.shown(ui::kMain));
    EXPECT_TRUE(g.OnceTimeOfTimerForCheck);
    EXPECT_EQ(t.text(ui::kTime), "0:00 ");
    // Fifty more frames below zero must neither send the fail event again nor change the text.
    t.run(1.0f);
    EXPECT_EQ(count(t.events(), "D_004_FailLevelNumber6"), 1);
    EXPECT_EQ(t.text(ui::kTime), "0:00 "); // not "-1:00 " once below zero
}

TEST(PlayCountdown, AFrozenCountdownShowsTheSameTimeAndNeverTimesOut) {
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 2);
    GameLogic& g = t.load("2");
    t.run(1.5f); // past the release 1.2 s in
    // Left running, 0.3 s would be used up in 15 frames. The 5 s run below is 250 frames, so a
    // countdown that was not frozen would surely have failed the level.
    g.timer = 0.3f;
    g.OnceTimeOfTimer = true;
    t.w.frame(0.02f);
    const std::string frozen = t.text(ui::kTime);
    t.run(5.0f);
    EXPECT_EQ(t.text(ui::kTime), frozen);
    EXPECT_FLOAT_EQ(g.timer, 0.3f);
    EXPECT_FALSE(t.shown(ui::kFailed));
    EXPECT_TRUE(t.events().size() <= 1); // the start event only
}

// Seconds are cut, not rounded, so 59.7 shows "0:59 ". The text shows the time from before the
// frame is taken off: 600 gives "10:00 " although the timer then stands at 599.98, which would
// read "9:59 ". The space at the end is part of the text.
TEST(PlayCountdown, DisplayOnScreen) {
    struct Case {
        float timer;
        const char* shown;
    } cases[] = {{65.3f, "1:05 "}, {59.7f, "0:59 "}, {600.0f, "10:00 "}, {0.4f, "0:00 "}};
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 2);
    GameLogic& g = t.load("2");
    for (const auto& c : cases) {
        g.timer = c.timer;
        t.w.frame(0.02f);
        EXPECT_EQ(t.text(ui::kTime), c.shown) << c.timer;
        // The tolerance is needed because float values near 600 lie about 0.00006 apart.
        EXPECT_NEAR(g.timer, c.timer - 0.02f, 1e-4f);
    }
}

TEST(PlayPause, PauseStopsTimeAndResumeBringsThePlayBack) {
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 2);
    GameLogic& g = t.load("2");
    t.run(1.0f);
    ASSERT_TRUE(t.click(ui::kPauseButton));
    EXPECT_TRUE(t.shown(ui::kPause));
    EXPECT_FALSE(t.shown(ui::kMain));
    EXPECT_FLOAT_EQ(t.w.time().timeScale(), 0);
    EXPECT_FLOAT_EQ(t.at("LevelUI/MainCanvas/Progress/Hint").getComponent<furrow::Animator>()->speed, 0);
    const float left = g.timer;
    const float fuel = t.fill(ui::kFuelFill);
    // Steps 150 frames at time scale 0, so both timer and fuel must keep the values read just
    // before.
    t.run(3.0f);
    EXPECT_FLOAT_EQ(g.timer, left);
    EXPECT_FLOAT_EQ(t.fill(ui::kFuelFill), fuel);

    // An odd value set by hand shows whether resuming applies a camera preset, since no preset has
    // this distance.
    t.kit->camera().distance = 99;
    ASSERT_TRUE(t.click(ui::kResume));
    EXPECT_FALSE(t.shown(ui::kPause));
    EXPECT_TRUE(t.shown(ui::kMain));
    EXPECT_FLOAT_EQ(t.w.time().timeScale(), 1);
    t.run(0.2f);
    EXPECT_LT(g.timer, left);
    EXPECT_LT(t.fill(ui::kFuelFill), fuel);        // drains on from where it was, no refill by pausing
    EXPECT_FLOAT_EQ(t.kit->camera().distance, 99); // no preset chosen yet: the camera keeps what it has
}

TEST(PlayPause, LosingFocusPausesOnlyALevelInPlay) {
    struct Case {
        const char* what;
        // Brings the loaded level into the state under test before the focus is lost.
        std::function<void(PlayTestWorld&)> before;
        bool pauses;
    } cases[] = {
        {"in play", [](PlayTestWorld&) {}, true},
        {"settings open", [](PlayTestWorld& t) { t.click(ui::kSettingsButton); }, false},
        {"respawn panel", [](PlayTestWorld& t) { t.logic().RespawnCanvasShow(); }, false},
        {"failed", [](PlayTestWorld& t) { t.logic().FailedCanvasShow(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayTestWorld t;
        t.prefs().set(prefs::LevelReal, 2);
        t.load("2");
        c.before(t);
        // Remembered beforehand because the failed row has this canvas open already, and losing
        // focus must leave it as it was.
        const bool failedShown = t.shown(ui::kFailed);
        // No frame runs between the two calls, so the pause has to come from the focus change
        // itself and survive its return.
        furrow::AppFocus::of(t.w).setFocused(false); // the window layer's news
        furrow::AppFocus::of(t.w).setFocused(true);
        EXPECT_EQ(t.shown(ui::kPause), c.pauses);
        EXPECT_EQ(t.shown(ui::kFailed), failedShown);
        if (c.pauses) {
            t.run(1.0f); // and stays paused on return
            EXPECT_TRUE(t.shown(ui::kPause));
            EXPECT_FLOAT_EQ(t.w.time().timeScale(), 0);
        }
    }
}

TEST(PlayCameras, SixPressesFromZeroCycleAToEAndBackToA) {
    // C is the same as the start camera, yet the first press gives A: the cycle starts from its
    // counter, not from what the camera shows.
    const Camera A{10, 2, 5}, B{0, 12, 90}, C{7.23f, 1.63f, 5}, D{15, 15, 45}, E{-8.91f, 2.13f, 5};
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 2);
    t.load("2");
    // Lets the delayed start camera be applied first, since it would otherwise replace a preset
    // chosen by a press.
    t.run(0.5f);
    std::vector<Camera> seen;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(t.click(ui::kCameraButton));
        seen.push_back(t.camera());
        t.w.frame(0); // a button acts once a frame
    }
    EXPECT_THAT(seen, ElementsAre(A, B, C, D, E, A));
    // The counter wraps after five presses, so the sixth leaves it at 1, just as a single press
    // does.
    EXPECT_EQ(t.logic().CameraCounter, 1);

    // Scene "10" has a column of its own.
    t.prefs().set(prefs::LevelReal, 10);
    t.load("10");
    seen.clear();
    // No wait is needed here because scene "10" applies no start camera. The new level begins its
    // cycle again at the first preset.
    t.click(ui::kCameraButton);
    seen.push_back(t.camera());
    t.w.frame(0);
    t.click(ui::kCameraButton);
    seen.push_back(t.camera());
    EXPECT_THAT(seen, ElementsAre(Camera{40, 5, 5}, Camera{20, 2, 5}));
}

TEST(PlayCameras, ClosingTheSettingsReappliesTheChosenPresetTwiceOnceTimeRuns) {
    const Camera B{0, 12, 90};
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 2);
    t.load("2");
    t.run(0.5f);
    t.click(ui::kCameraButton);
    t.w.frame(0);
    // The second press chooses B, the preset that closing the settings must bring back.
    t.click(ui::kCameraButton);
    t.kit->camera().distance = 99; // moved by hand: each re-application puts B back
    t.run(0.1f);

    ASSERT_TRUE(t.click(ui::kSettingsButton));
    EXPECT_TRUE(t.shown(ui::kSettings));
    // The vehicle is hidden while the settings are open, and closing them must show it again and
    // keep it as the kit's active one.
    EXPECT_FALSE(t.shown("Vehicles/Tractor0"));
    EXPECT_FLOAT_EQ(t.w.time().timeScale(), 0);
    // The camera stays at 99 for 100 frames, so nothing is applied while time stands still.
    t.run(2.0f);
    EXPECT_FLOAT_EQ(t.kit->camera().distance, 99);

    // Every re-application plays the click, as the close button does: three clicks in all.
    const int clicksBefore = t.audio->starts();
    ASSERT_TRUE(t.click(ui::kSettingsClose));
    EXPECT_FALSE(t.shown(ui::kSettings));
    EXPECT_TRUE(t.shown("Vehicles/Tractor0"));
    EXPECT_EQ(t.kit->activeObject(), &t.at("Vehicles/Tractor0"));
    // Three frames after closing, neither re-application is due, and the one sound heard is the
    // close button's own click.
    t.run(0.06f);
    EXPECT_FLOAT_EQ(t.kit->camera().distance, 99);
    EXPECT_EQ(t.audio->starts() - clicksBefore, 1);
    // By 0.16 s after closing both re-applications have run, adding their two clicks to the first.
    t.run(0.1f);
    EXPECT_EQ(t.camera(), B);
    EXPECT_EQ(t.audio->starts() - clicksBefore, 3);
}

// Touch comes last so that its mode 0 has to replace 2 and cannot pass as a value that was never
// set. The three buttons are different ones, so no frame is needed between the presses.
TEST(PlaySettings, ControlModeButtonsSetTheKitAndShowTheChoice) {
    struct Case {
        const char* button;
        int mode;
        const char *tilt, *touch, *steer;
    } cases[] = {
        {"Tilt", 1, "mode_tilt_on", "mode_touch", "mode_steer"},
        {"Steer", 2, "mode_tilt", "mode_touch", "mode_steer_on"},
        {"Touch", 0, "mode_tilt", "mode_touch_on", "mode_steer"},
    };
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 2);
    t.load("2");
    t.click(ui::kSettingsButton);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(t.click("LevelUI/SettingPanel/Panel/Controls/" + std::string(c.button)));
        EXPECT_EQ(t.kit->controlMode(), c.mode);
        EXPECT_EQ(t.sprite(ui::kTilt), c.tilt);
        EXPECT_EQ(t.sprite(ui::kTouch), c.touch);
        EXPECT_EQ(t.sprite(ui::kSteer), c.steer);
    }
    // The mode lives for the run: the next level shows it as chosen.
    t.kit->setControlMode(1);
    t.load("3");
    EXPECT_EQ(t.sprite(ui::kTilt), "mode_tilt_on");
    // An unknown name must leave the mode as it is, here 1.
    t.logic().ChangeControls("sideways");
    EXPECT_EQ(t.kit->controlMode(), 1);
}

TEST(PlaySettings, SoundOffIsStoredAndTheNextStartAppliesIt) {
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 2);
    t.load("2");
    // Belongs to the level loaded now, so the checks after the next load ask logic() for the
    // source again.
    auto* effects = t.logic().AudioSrce.get();
    EXPECT_FLOAT_EQ(effects->volume, 1);
    t.click(ui::kSettingsButton);
    ASSERT_TRUE(t.click(ui::kSoundToggle));
    EXPECT_EQ(t.prefs().get(prefs::Sound), prefs::kSoundOff);
    EXPECT_FLOAT_EQ(effects->volume, 0);
    EXPECT_FLOAT_EQ(t.music->volume, 0.75f); // music is separate

    t.load("3");
    // The picture, the volume and the toggle must all follow the stored preference in a level
    // where nothing has been pressed yet.
    EXPECT_EQ(t.sprite(ui::kSoundToggle), "sound_off");
    EXPECT_FLOAT_EQ(t.logic().AudioSrce->volume, 0);
    // The toggle shows the stored state, so one press turns the sound back on.
    EXPECT_FALSE(t.at(ui::kSoundToggle).getComponent<furrow::Toggle>()->isOn());
    t.click(ui::kSettingsButton);
    t.click(ui::kSoundToggle);
    EXPECT_EQ(t.prefs().get(prefs::Sound), prefs::kSoundOn);
    EXPECT_FLOAT_EQ(t.logic().AudioSrce->volume, 1);
}

TEST(PlaySettings, MusicSwitchIsStoredAndPlaysFromTheAdManagersSource) {
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 2);
    t.load("2");
    t.click(ui::kSettingsButton);
    ASSERT_TRUE(t.click(ui::kMusicToggle));
    EXPECT_EQ(t.prefs().get(prefs::MusicOnOff), prefs::kMusicOff);
    EXPECT_FLOAT_EQ(t.music->volume, 0);
    EXPECT_EQ(t.sprite(ui::kMusicToggle), "music_off");

    // The source sits on the ad manager's object, which outlives the level, so the pointer still
    // holds after this load and the volume must stay at 0.
    t.load("3");
    EXPECT_FLOAT_EQ(t.music->volume, 0);
    EXPECT_FALSE(t.at(ui::kMusicToggle).getComponent<furrow::Toggle>()->isOn());
    EXPECT_EQ(t.sprite(ui::kMusicToggle), "music_off");

    // Without an ad manager there is no music to switch, and the level still starts.
    PlayTestWorld bare(false);
    // This world has a store of its own, so the music switched off above does not carry over and
    // the default of on is written.
    bare.prefs().set(prefs::LevelReal, 2);
    bare.load("2");
    EXPECT_EQ(bare.prefs().get(prefs::MusicOnOff), prefs::kMusicOn);
}

TEST(PlaySettings, RateUsStoresTheAnswerAndOpensTheStorePage) {
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 3);
    GameLogic& g = t.load("3");
    // The objective panel is closed first because it keeps the rate prompt from showing.
    t.click(ui::kObjectiveClose);
    // Opens the panel directly instead of running the 19 s until the prompt is due.
    g.OpenRateUsPanel();
    ASSERT_TRUE(t.click(ui::kRateButton));
    EXPECT_EQ(t.prefs().get(prefs::Rate_us), prefs::kRated);
    EXPECT_FALSE(t.shown(ui::kRate));
    EXPECT_THAT(t.device->openedPages, ElementsAre("https://store.example.com/apps/furrowdale"));
    // Calls the button's handler with the panel closed and the answer already stored. The store
    // page must open a second time all the same.
    g.AAAAAAAAAAAARateUSButtonClick();
    EXPECT_EQ(t.device->openedPages.size(), 2u);
}

} // namespace
} // namespace furrowdale::playtest
