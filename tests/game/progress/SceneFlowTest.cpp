// The start-up screen and the small parts of the loading screens: the splash's delayed calls, the
// loading counter, the audio start-up and the music switch.

#include "engine/ui/Toggle.h"
#include "game/progress/FlowTestWorld.h"
#include "game/progress/PrefKeys.h"

namespace furrowdale::flowtest {
namespace {

// A banner counts only while it is both visible and not destroyed; the condition adds 0 or 1.
int shownBanners(FlowTestWorld& f) {
    int n = 0;
    for (const auto& b : f.ads->banners) {
        n += b->visible && !b->destroyed;
    }
    return n;
}

TEST(StartUp, BannersThenAnInterstitialThenTheMainMenuAfterThirteenAndAHalfSeconds) {
    FlowTestWorld f;
    f.load("startup");
    ASSERT_NE(AdsManager::instance(f.w), nullptr) << "the splash makes the ad manager";
    // load() has already run two frames of 0.02 s, so the checks fall at about 0.24, 0.44, 1.44,
    // 4.24 and 13.34 s, on either side of the calls due at 0.3, 4 and 13.5 s.
    f.run(0.2f);
    EXPECT_EQ(shownBanners(f), 0) << "made hidden 0.01 s after the ad manager starts";
    f.run(0.2f);
    EXPECT_EQ(shownBanners(f), 2) << "top and rectangle at 0.3 s";

    // Adds up the shows, so one interstitial shown twice would count as two.
    auto shownInterstitials = [&] {
        int n = 0;
        for (const auto& i : f.ads->interstitials) {
            n += i->shows;
        }
        return n;
    };
    f.run(1.0f);
    for (auto& i : f.ads->interstitials) {
        i->ready = true;
    }
    EXPECT_EQ(shownInterstitials(), 0);
    f.run(2.8f);
    EXPECT_EQ(shownInterstitials(), 1) << "slot 2 at 4 s";

    f.run(9.1f);
    EXPECT_EQ(f.w.activeSceneName(), "startup");
    EXPECT_NE(f.text("Canvas/Loading/Count"), "0");
    ASSERT_TRUE(f.runUntilScene("MainMenu", 0.5f));
    // An object left in the start-up scene would go away with it when the menu loads, so the
    // manager has to live in the persistent scene.
    EXPECT_EQ(AdsManager::instance(f.w)->object().scene().name(), f.w.persistentScene().name())
        << "the ad manager stays for the whole run";
}

TEST(StartUp, TheSplashPutsSoundAndTimeBackToRunning) {
    FlowTestWorld f;
    // Time and sound are stopped before the load, so that the splash has something to undo.
    f.w.time().setTimeScale(0);
    furrow::AudioSystem::of(f.w).listener().setPaused(true);
    f.load("startup");
    EXPECT_EQ(f.w.time().timeScale(), 1.0f);
    EXPECT_FALSE(furrow::AudioSystem::of(f.w).listener().paused());
}

TEST(StartUp, TheMusicSwitchStoresAndSetsTheVolumeButAppliesNothingAtStart) {
    FlowTestWorld f;
    f.prefs().set(prefs::MusicOnOff, prefs::kMusicOff);
    f.load("startup");
    EXPECT_EQ(f.prefs().get(prefs::MusicOnOff), prefs::kMusicOff) << "nothing applied at start";
    auto* music = AdsManager::instance(f.w)->object().getComponent<furrow::AudioSource>();
    ASSERT_NE(music, nullptr);
    // 0.75 is neither the volume for off (0) nor the one for on (1), so a setting applied at start
    // would show here.
    EXPECT_FLOAT_EQ(music->volume, 0.75f);

    // The switch starts in the on position although the store says off, so the first click turns
    // the music off.
    ASSERT_TRUE(f.click("Canvas/Music")); // on -> off
    EXPECT_EQ(f.prefs().get(prefs::MusicOnOff), prefs::kMusicOff);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    ASSERT_TRUE(f.click("Canvas/Music"));
    EXPECT_EQ(f.prefs().get(prefs::MusicOnOff), prefs::kMusicOn);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
}

TEST(LoadingCounter, CountsOneStepAFrameWhateverTheFrameTimeAndPastAHundred) {
    FlowTestWorld f;
    f.load("counter"); // the scene's first frame has counted once
    f.w.step(99, 0.05f);
    EXPECT_EQ(f.text("Canvas/Count"), "100");
    // Frames of 0.05, 0.3 and 0.001 s each add exactly one, so the number follows frames and not
    // seconds, and it does not stop at 100.
    f.w.frame(0.3f);
    EXPECT_EQ(f.text("Canvas/Count"), "101");
    f.w.frame(0.001f);
    EXPECT_EQ(f.text("Canvas/Count"), "102");
}

} // namespace
} // namespace furrowdale::flowtest
