/*
 * Plays the fuel gauge of a level until it runs dry and checks what follows: a respawn offer, a
 * refill by a watched video, or a failed level. FuelLevel loads the short gauge fixture and closes
 * the objective panel, after which the tests move the clock in amounts measured against the 4 s
 * gauge. The stored respawn reason and the once1 flag are the state shared between the fuel code
 * and the panel. The last test checks the percentage readout, first as a plain function and then
 * on screen.
 */
#include "PlayTestWorld.h"

#include <gmock/gmock.h>

namespace furrowdale::playtest {
namespace {

// The "fuel" fixture: a gauge that runs dry 4 s after it starts (or is refilled).
constexpr float kFuelSeconds = 4.0f;

struct FuelLevel : PlayTestWorld {
    explicit FuelLevel(const std::string& scene, int levelReal) {
        // Must be set before load(), which builds the level from this fixture.
        scenes->levelFile = "fuel";
        prefs().set(prefs::LevelReal, levelReal);
        load(scene);
        EXPECT_TRUE(click(ui::kObjectiveClose));
    }
    // Runs until the gauge has just run dry.
    void runDry() { run(kFuelSeconds + 0.1f); }
    // The order matters: the video is ready before the click, and the reported result takes effect
    // in the frame that follows. A failed ASSERT here leaves only this helper, and the calling
    // test goes on.
    void watchVideo() {
        video->ready = true;
        ASSERT_TRUE(click(ui::kWatch));
        ASSERT_TRUE(video->reportResult(furrow::ShowResult::Finished));
        w.frame(frameSeconds);
    }
};

TEST(PlayFuel, RunningDryOffersAVideoThatRefillsTheGauge) {
    FuelLevel t("4", 14);
    // Half of the 4 s gauge is gone after 2.0 s; the 2.1 s that follow bring the total to 4.1 s,
    // just past empty.
    t.run(2.0f);
    EXPECT_NEAR(t.fill(ui::kFuelFill), 0.5f, 0.02f);
    EXPECT_FALSE(t.shown(ui::kRespawn));
    t.run(2.1f);
    EXPECT_TRUE(t.shown(ui::kRespawn));
    EXPECT_EQ(t.prefs().get(prefs::RespawnPref), prefs::kRespawnOutOfFuel);
    EXPECT_EQ(t.text(ui::kRespawnTitle), "Fuel");
    EXPECT_EQ(t.text(ui::kRespawnText), "Watch Video to Refill fuel");
    EXPECT_TRUE(TriggerLEvelFailOnFuel::flags(t.w).once1);

    t.watchVideo();
    EXPECT_FALSE(t.shown(ui::kRespawn));
    EXPECT_EQ(t.prefs().get(prefs::RespawnPref), prefs::kRespawnNone);
    EXPECT_FALSE(TriggerLEvelFailOnFuel::flags(t.w).once1);
    t.w.frame(t.frameSeconds);
    EXPECT_GT(t.fill(ui::kFuelFill), 0.98f); // the refilled gauge starts full
    t.run(2.0f);
    EXPECT_NEAR(t.fill(ui::kFuelFill), 0.5f, 0.02f);
}

TEST(PlayFuel, ExtraOffersAfterARefillDependOnTheScene) {
    struct Case {
        const char* scene;
        int level;
        // One more than level::fuelExtraOffers gives for the scene, since the first offer is not
        // an extra one: scene "2" has 2 extras, so 3 offers.
        int offersBeforeFail; // fuel-outs answered with a video before one fails the level
    } cases[] = {{"4", 14, 1}, {"3", 3, 2}, {"2", 12, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        FuelLevel t(c.scene, c.level);
        for (int i = 0; i < c.offersBeforeFail; ++i) {
            SCOPED_TRACE(i);
            t.runDry();
            ASSERT_TRUE(t.shown(ui::kRespawn));
            EXPECT_FALSE(t.shown(ui::kFailed));
            t.watchVideo();
        }
        t.runDry();
        EXPECT_TRUE(t.shown(ui::kFailed));
        EXPECT_FALSE(t.shown(ui::kRespawn));
    }
}

TEST(PlayFuel, ASecondFuelOutBeforeAContinueDoesNothing) {
    FuelLevel t("4", 14);
    t.runDry();
    ASSERT_TRUE(t.shown(ui::kRespawn));
    // A marker value: if the second call stored its reason again, 77 would be overwritten.
    t.prefs().set(prefs::RespawnPref, 77);
    t.fuel().LevelOverCallOfGameLogic();
    EXPECT_EQ(t.prefs().get(prefs::RespawnPref), 77);
}

TEST(PlayFuel, FuelOutUnderTheDamagePanelKeepsItsTextsButStoresTheFuelReason) {
    FuelLevel t("4", 14);
    t.prefs().set(prefs::RespawnPref, prefs::kRespawnWrecked);
    // Opens the panel with the damage texts first. The fuel running out later replaces the stored
    // reason but leaves the texts already on show.
    t.logic().RespawnCanvasShow();
    t.runDry(); // under the damage panel, whose own countdown is longer
    ASSERT_TRUE(t.shown(ui::kRespawn));
    EXPECT_TRUE(TriggerLEvelFailOnFuel::flags(t.w).once1);
    EXPECT_EQ(t.prefs().get(prefs::RespawnPref), prefs::kRespawnOutOfFuel);
    EXPECT_EQ(t.text(ui::kRespawnTitle), "Repair");
    EXPECT_EQ(t.text(ui::kRespawnText), "Watch Video Repair Damage");
}

TEST(PlayFuel, TheReadoutShowsTheFillAsAWholePercentage) {
    struct Case {
        float fill;
        // Rounded to the nearest whole number, not cut off: 0.375 is 37.5 and gives 38%, while
        // 0.004 is 0.4 and gives 0%.
        const char* text;
    } cases[] = {{0.372f, "37%"}, {0.375f, "38%"}, {1.0f, "100%"}, {0.0f, "0%"}, {0.004f, "0%"}};
    for (const auto& c : cases) {
        EXPECT_EQ(fuelReadout(c.fill), c.text) << c.fill;
    }
    FuelLevel t("4", 14);
    auto& fuel = t.fuel();
    auto* image = t.at(ui::kFuelFill).getComponent<furrow::Image>();
    t.at("LevelUI").getComponent<furrow::Animator>()->setEnabled(false); // hold the gauge still
    image->setFillAmount(0.372f);
    t.w.frame(t.frameSeconds);
    EXPECT_EQ(t.text(ui::kFuelText), "37%");
    // With respawncheck off the readout stops following the gauge, so the new fill of 0.9 must not
    // reach the text.
    fuel.respawncheck = false;
    image->setFillAmount(0.9f);
    t.w.frame(t.frameSeconds);
    EXPECT_EQ(t.text(ui::kFuelText), "37%");
}

} // namespace
} // namespace furrowdale::playtest
