/*
 * Plays the vehicle selection screen through its buttons, keys and swipes and checks what it
 * shows, stores, logs and loads. Twelve vehicles share one ring of indices: 0 to 5 are tractors, 6
 * to 11 drones, and the level decides which kind may be taken. A test stores the preferences that
 * the screen should find on opening, opens it for a level, acts, and then reads the scene and the
 * preferences again. Two helpers list which displays are up and browse to a given vehicle; other
 * state lives in a world built anew for each case.
 */
#include "MenuTestWorld.h"

#include "engine/kit/VehicleSettings.h"
#include "engine/ui/Image.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

using namespace furrowdale;
using namespace furrowdale::menutest;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// Which of the twelve displays and panels are up.
std::vector<int> shownOf(MenuTestWorld& f, std::string (*path)(int)) {
    // Goes through all twelve in rising order, so a result of exactly one index also proves that
    // the other eleven are hidden. The path function picks the set: displays, stats panels or the
    // dialog's pictures.
    std::vector<int> out;
    for (int i = 0; i < 12; ++i) {
        if (f.shown(path(i))) {
            out.push_back(i);
        }
    }
    return out;
}

// Presses Next until the vehicle is reached, at most once round the ring, so a button that stops
// moving can't hang the test. A failed ASSERT leaves just this helper, not the calling test.
void showVehicle(MenuTestWorld& f, int target) {
    for (int guard = 0; f.selector().CurrentIndex != target && guard < 12; ++guard) {
        ASSERT_TRUE(f.click(car::kNext));
    }
    ASSERT_EQ(f.selector().CurrentIndex, target);
}

} // namespace

TEST(CarSelection, AFreshInstallOpensOnTheFirstVehicleOfTheKindReadyToStart) {
    struct Case {
        int level;
        int shown;
    };
    for (const Case c : {Case{2, 0}, Case{4, 6}}) {
        for (bool afterClearAll : {false, true}) {
            MenuTestWorld f;
            // Gives the second round something to lose: coins and an unlocked vehicle 3 are wiped
            // from within the open screen. Key 0 is gone afterwards too, so the unlocked value
            // found later has been written by the next opening.
            if (afterClearAll) {
                f.prefs().set(prefs::coins, 900);
                f.prefs().set(prefs::gadiKey(3), prefs::kUnlocked);
                f.comeFromMap(c.level);
                f.selector().DeleteALL();
                EXPECT_FALSE(f.prefs().has(prefs::gadiKey(0)));
            }
            f.comeFromMap(c.level);
            const std::string where =
                "level " + std::to_string(c.level) + (afterClearAll ? " after clear all" : "");
            // The first vehicle of both kinds is free, whichever kind the level takes.
            EXPECT_EQ(f.prefs().get(prefs::gadiKey(0)), prefs::kUnlocked) << where;
            EXPECT_EQ(f.prefs().get(prefs::gadiKey(6)), prefs::kUnlocked) << where;
            EXPECT_FALSE(afterClearAll && f.prefs().get(prefs::gadiKey(3)) == prefs::kUnlocked) << where;
            EXPECT_EQ(shownOf(f, car::vehicle), std::vector<int>{c.shown}) << where;
            EXPECT_EQ(shownOf(f, car::stats), std::vector<int>{c.shown}) << where;
            EXPECT_TRUE(f.shown(car::kStart)) << where;
            EXPECT_FALSE(f.shown(car::kUnlock)) << where;
            EXPECT_FALSE(f.shown(car::kPrice)) << where;
            EXPECT_FALSE(f.shown(car::kLoading)) << where;
            EXPECT_EQ(f.text(car::kCoins), "0") << where;
            EXPECT_TRUE(f.shown("Canvas/Recommended")) << where;
            EXPECT_FALSE(f.shown("Canvas/WrongKind")) << where;
        }
    }
}

// Vehicle 11 is a drone on a tractor level: it can be looked at with its price. Back on 0 no price
// shows, as it is free already; 1 is the first that offers the unlock.
TEST(CarSelection, BrowsingWrapsAtBothEndsAndShowsPanelAndPrice) {
    MenuTestWorld f;
    f.comeFromMap(2);
    ASSERT_TRUE(f.click(car::kPrevious));
    EXPECT_EQ(f.selector().CurrentIndex, 11);
    EXPECT_EQ(shownOf(f, car::vehicle), std::vector<int>{11});
    EXPECT_EQ(shownOf(f, car::stats), std::vector<int>{11});
    EXPECT_TRUE(f.shown(car::kPrice));
    EXPECT_EQ(f.text(car::kPriceText), std::to_string(f.selector().PricesInt[11]));
    ASSERT_TRUE(f.click(car::kNext));
    EXPECT_EQ(f.selector().CurrentIndex, 0);
    EXPECT_EQ(shownOf(f, car::vehicle), std::vector<int>{0});
    EXPECT_FALSE(f.shown(car::kPrice));
    ASSERT_TRUE(f.click(car::kNext));
    EXPECT_EQ(shownOf(f, car::vehicle), std::vector<int>{1});
    EXPECT_TRUE(f.shown(car::kUnlock));
    EXPECT_FALSE(f.shown(car::kStart));
    EXPECT_EQ(f.text(car::kPriceText), std::to_string(f.selector().PricesInt[1]));
}

// Plays each step list and expects the toast at the first step onto the wrong kind and no second
// one in that visit. The button that led there sets the wording: "can not" for Next, "could not"
// for Previous.
TEST(CarSelection, TheWrongKindCanBeLookedAtButNotTakenAndIsToldOncePerVisit) {
    struct Case {
        int level;
        std::vector<std::string> steps; // buttons pressed in order
        int wrongAt;                    // the first step onto a vehicle of the wrong kind
        std::string toast;
    };
    const std::string tractorFwd = "You can not use Tractor for this level! please Select Drone";
    const std::string tractorBack = "You could not use Tractor for this level! please Select Drone";
    const std::string droneFwd = "You can not use Drone for this level! please Select Tractor";
    const std::string droneBack = "You could not use Drone for this level! please Select Tractor";
    // The steps count from 0. Level 2 opens on 0, so Previous lands on drone 11 at step 0, while
    // Next passes 1 to 5 and reaches drone 6 at step 5. Level 4 opens on 6: Previous lands on
    // tractor 5 at step 0, and Next wraps from 11 to tractor 0 at step 5.
    const Case cases[] = {
        {2, {car::kPrevious, car::kNext, car::kPrevious, car::kPrevious}, 0, droneBack},
        {2,
         {car::kNext, car::kNext, car::kNext, car::kNext, car::kNext, car::kNext, car::kNext},
         5,
         droneFwd},
        {4, {car::kPrevious, car::kNext, car::kPrevious}, 0, tractorBack},
        {4,
         {car::kNext, car::kNext, car::kNext, car::kNext, car::kNext, car::kNext, car::kPrevious},
         5,
         tractorFwd},
    };
    for (const auto& c : cases) {
        MenuTestWorld f;
        f.comeFromMap(c.level);
        for (std::size_t s = 0; s < c.steps.size(); ++s) {
            ASSERT_TRUE(f.click(c.steps[s]));
            const int i = f.selector().CurrentIndex;
            const bool wrong = c.level == 4 ? i < 6 : i >= 6;
            EXPECT_EQ(f.shown("Canvas/WrongKind"), wrong) << i;
            EXPECT_EQ(f.shown("Canvas/Recommended"), i == f.selector().RecomendedIndex) << i;
            if (wrong) {
                EXPECT_FALSE(f.shown(car::kStart)) << i;
                EXPECT_FALSE(f.shown(car::kUnlock)) << i;
                EXPECT_EQ(shownOf(f, car::vehicle), std::vector<int>{i});
                EXPECT_EQ(shownOf(f, car::stats), std::vector<int>{i});
                EXPECT_EQ(f.shown(car::kPrice), i != 0 && i != 6) << i;
            }
            const std::size_t toasts = static_cast<int>(s) >= c.wrongAt ? 1 : 0;
            ASSERT_EQ(f.device->toasts.size(), toasts) << "level " << c.level << " step " << s;
        }
        EXPECT_EQ(f.device->toasts[0], c.toast);
        f.open("CarSelection"); // the next visit tells again
        ASSERT_TRUE(f.click(c.steps[0]));
        // One press reaches the wrong kind again in these rows; the others would need six. The
        // list still holds the first visit's toast, hence 2.
        if (c.wrongAt == 0) {
            EXPECT_EQ(f.device->toasts.size(), 2u);
        }
    }
}

TEST(CarSelection, UnlockingPaysThePriceOrOpensTheLowCoinsPanel) {
    struct Case {
        int level;
        int vehicle;
        int coinsAbovePrice; // negative: short of the price
        std::string event;
    };
    // The number in the event counts within the kind, so vehicle 7 is drone 1. The exact price is
    // enough to buy, one coin less is not.
    const Case cases[] = {
        {2, 1, 0, "C_003_TractorNumber1Purchased"},
        {2, 4, 7, "C_003_TractorNumber4Purchased"},
        {4, 7, 0, "C_003_DroneNumber1Purchased"},
        {2, 1, -1, ""},
        {4, 11, -1000, ""},
    };
    for (const auto& c : cases) {
        MenuTestWorld f;
        f.prefs().set(prefs::coins, 0);
        f.comeFromMap(c.level);
        showVehicle(f, c.vehicle);
        const int price = f.selector().PricesInt[static_cast<std::size_t>(c.vehicle)];
        const int coins = price + c.coinsAbovePrice;
        // Set after opening, once the price can be read from the screen, so the unlock has to go
        // by the stored balance and not by one read earlier.
        f.prefs().set(prefs::coins, coins);
        ASSERT_TRUE(f.click(car::kUnlock));
        const std::string where = "vehicle " + std::to_string(c.vehicle);
        if (c.coinsAbovePrice >= 0) {
            EXPECT_EQ(f.prefs().get(prefs::coins), c.coinsAbovePrice) << where;
            EXPECT_EQ(f.text(car::kCoins), std::to_string(c.coinsAbovePrice)) << where;
            EXPECT_EQ(f.prefs().get(prefs::gadiKey(c.vehicle)), prefs::kUnlocked) << where;
            EXPECT_THAT(f.analytics->events, Contains(c.event)) << where;
            EXPECT_TRUE(f.shown(car::kStart)) << where;
            EXPECT_FALSE(f.shown(car::kUnlock)) << where;
            EXPECT_FALSE(f.shown(car::kPrice)) << where;
            EXPECT_FALSE(f.shown(car::kLowCoins)) << where;
        } else {
            EXPECT_TRUE(f.shown(car::kLowCoins)) << where;
            EXPECT_EQ(f.prefs().get(prefs::coins), coins) << where;
            EXPECT_FALSE(f.prefs().has(prefs::gadiKey(c.vehicle))) << where;
            EXPECT_TRUE(f.analytics->events.empty()) << where;
            EXPECT_TRUE(f.shown(car::kUnlock)) << where;
            EXPECT_TRUE(f.shown(car::kPrice)) << where;
            ASSERT_TRUE(f.click(car::kLowCoinsClose));
            EXPECT_FALSE(f.shown(car::kLowCoins)) << where;
        }
    }
}

TEST(CarSelection, StartingStoresTheChoiceUnderTheLevelsKeyAndLoadsTheLevelLater) {
    struct Case {
        int level;
        int vehicle;
        std::string_view key;
        int stored;
        std::string_view otherKey;
    };
    // The stored number counts within the kind: drones 8 and 11 become 2 and 5, tractor 3 stays 3.
    const Case cases[] = {
        {4, 8, prefs::droneindex, 2, prefs::car},
        {2, 3, prefs::car, 3, prefs::droneindex},
        {17, 11, prefs::droneindex, 5, prefs::car},
    };
    for (const auto& c : cases) {
        MenuTestWorld f;
        // A marker under the other kind's key; still finding 4 at the end shows that the start
        // left that key alone.
        f.prefs().set(c.otherKey, 4);
        f.prefs().set(prefs::gadiKey(c.vehicle), prefs::kUnlocked);
        f.comeFromMap(c.level);
        showVehicle(f, c.vehicle);
        ASSERT_TRUE(f.click(car::kStart));
        // The dialog comes up where another, already open vehicle is recommended; answering "mine"
        // keeps the choice under test.
        if (f.shown(car::kDialog)) {
            ASSERT_TRUE(f.click(car::kMine));
        }
        EXPECT_FALSE(f.shown(car::kDialog));
        EXPECT_TRUE(f.shown(car::kLoading));
        EXPECT_EQ(f.prefs().get(c.key), c.stored) << c.vehicle;
        EXPECT_EQ(f.prefs().get(c.otherKey), 4) << c.vehicle;
        // Brackets the wait under the loading panel: no change at 10.4 seconds, and by 10.6 the
        // load can be completed.
        f.run(10.4f);
        EXPECT_EQ(f.w.activeSceneName(), "CarSelection");
        f.run(0.2f);
        f.finishBackgroundLoad("CarSelection");
        // Ten scenes serve the levels in turn: level 17 gives 16 % 10 + 1 = 7. Taking 1 off first
        // keeps level 10 on scene 10 instead of 0.
        EXPECT_EQ(f.w.activeSceneName(), std::to_string((c.level - 1) % 10 + 1));
    }
}

TEST(CarSelection, TheRecommendationIsOfferedOnlyForAnotherVehicleWhileTheRecommendedOneIsOpen) {
    struct Case {
        int level;
        int taken;
        bool recommendedOpen;
        bool dialog;
    };
    // Level 12 recommends tractor 1, level 14 drone 7; levels 1 and 4 never ask.
    const Case cases[] = {
        {12, 0, true, true}, {12, 0, false, false}, {12, 1, true, false},  {1, 2, true, false},
        {4, 8, true, false}, {14, 6, true, true},   {14, 6, false, false},
    };
    for (const auto& c : cases) {
        MenuTestWorld f;
        // Starts at 1, as vehicle 0 is opened by the screen itself. With the others open too, the
        // dialog depends on the row's recommended vehicle.
        for (int v = 1; v < 12; ++v) {
            f.prefs().set(prefs::gadiKey(v), prefs::kUnlocked);
        }
        const int recommended = c.level == 12 ? 1 : c.level == 14 ? 7 : -1;
        if (!c.recommendedOpen) {
            // Storing 0 locks it again. Rows that ask for this need level 12 or 14, because the -1
            // of the other levels names no vehicle.
            f.prefs().set(prefs::gadiKey(recommended), 0);
        }
        f.comeFromMap(c.level);
        if (recommended >= 0) {
            ASSERT_EQ(f.selector().RecomendedIndex, recommended);
        }
        showVehicle(f, c.taken);
        ASSERT_TRUE(f.click(car::kStart));
        const std::string where = "level " + std::to_string(c.level) + " vehicle " + std::to_string(c.taken);
        EXPECT_EQ(f.shown(car::kDialog), c.dialog) << where;
        EXPECT_EQ(f.shown(car::kLoading), !c.dialog) << where;
        if (c.dialog) {
            EXPECT_EQ(f.text(car::kQuestion),
                      "You already Purchased Recomended Drone for this level.Do you want to use it");
            EXPECT_EQ(shownOf(f, car::picture), std::vector<int>{recommended}) << where;
            ASSERT_TRUE(f.click(car::kYes));
            EXPECT_FALSE(f.shown(car::kDialog));
            EXPECT_TRUE(f.shown(car::kLoading));
            EXPECT_EQ(f.selector().CurrentIndex, recommended);
        }
        // The last digit 4 is enough to tell the drone levels of this table; the full rule, with 7
        // and 9, is in the last test.
        const auto key = c.level % 10 == 4 ? prefs::droneindex : prefs::car;
        // After "yes" the recommended vehicle counts, not the one browsed to: on level 14 vehicle
        // 6 becomes 7, stored as drone 1.
        const int taken = c.dialog ? recommended : c.taken;
        EXPECT_EQ(f.prefs().get(key), taken >= 6 ? taken - 6 : taken) << where;
    }
}

// Calls the answer directly, as the dialog with its button is not up. The stored 5 must survive,
// and 11 seconds outlast the loading delay of a real start.
TEST(CarSelection, TheYesAnswerDoesNothingBeforeTheDialogWasOffered) {
    MenuTestWorld f;
    f.prefs().set(prefs::car, 5);
    f.comeFromMap(12);
    f.selector().REcomendedFunYes();
    EXPECT_FALSE(f.selector().Purchased);
    EXPECT_FALSE(f.shown(car::kLoading));
    EXPECT_EQ(f.prefs().get(prefs::car), 5);
    f.run(11);
    EXPECT_EQ(f.w.activeSceneName(), "CarSelection");
}

TEST(CarSelection, AWatchedVideoPaysTwoHundredFiftyOnceAndShowsItAtOnce) {
    MenuTestWorld f(true);
    f.prefs().set(prefs::coins, 40);
    f.comeFromMap(2);
    showVehicle(f, 3);
    ASSERT_TRUE(f.click(car::kUnlock));
    ASSERT_TRUE(f.shown(car::kLowCoins));
    f.video->ready = true;
    ASSERT_TRUE(f.click(car::kWatch));
    ASSERT_EQ(f.video->shown.size(), 1u);
    // One frame is allowed for the result to be acted on; the extra second after that shows that
    // the 250 are not paid again: 40 + 250 stays 290.
    f.video->reportResult(furrow::ShowResult::Finished);
    f.w.frame(f.frameSeconds);
    EXPECT_EQ(f.prefs().get(prefs::coins), 290);
    EXPECT_EQ(f.text(car::kCoins), "290");
    EXPECT_THAT(f.device->toasts, Contains("Reward has been Added"));
    f.run(1);
    EXPECT_EQ(f.prefs().get(prefs::coins), 290);
    EXPECT_TRUE(f.shown(car::kLowCoins)); // the panel stays until the player closes it
}

TEST(CarSelection, BackGoesToTheLevelMap) {
    MenuTestWorld f;
    f.comeFromMap(2);
    ASSERT_TRUE(f.click(car::kBack));
    f.w.frame(f.frameSeconds);
    EXPECT_EQ(f.w.activeSceneName(), "LevelSelect");
}

TEST(CarSelection, KeysAndGamepadBrowseStartAndGoBackButNeverThroughAPanel) {
    MenuTestWorld f;
    f.prefs().set(prefs::gadiKey(2), prefs::kUnlocked);
    f.comeFromMap(2);
    f.press("right");
    f.press("right");
    EXPECT_EQ(f.selector().CurrentIndex, 2);
    f.press("left");
    EXPECT_EQ(f.selector().CurrentIndex, 1);
    f.press("submit"); // locked tractor 1: Enter means unlock, which the balance cannot pay
    EXPECT_TRUE(f.shown(car::kLowCoins));
    f.press("right"); // the panel is up: no browsing under it
    EXPECT_EQ(f.selector().CurrentIndex, 1);
    f.press("cancel"); // closes the panel, not the screen
    EXPECT_FALSE(f.shown(car::kLowCoins));
    EXPECT_EQ(f.w.activeSceneName(), "CarSelection");
    f.press("right");
    f.press("submit"); // tractor 2 is open: the recommendation (tractor 0) is offered
    ASSERT_TRUE(f.shown(car::kDialog));
    // Taking the recommendation switches from tractor 2 to 0, which is why 0 is stored and stays
    // the current index.
    f.press("submit"); // yes
    EXPECT_TRUE(f.shown(car::kLoading));
    EXPECT_EQ(f.prefs().get(prefs::car), 0);
    f.press("cancel"); // under the loading panel nothing answers
    f.press("left");
    f.w.frame(f.frameSeconds);
    EXPECT_EQ(f.w.activeSceneName(), "CarSelection");
    EXPECT_EQ(f.selector().CurrentIndex, 0);

    // A second world, because the first is held under its loading panel and can't show that cancel
    // leaves the screen.
    MenuTestWorld g;
    g.comeFromMap(2);
    g.press("cancel");
    g.w.frame(g.frameSeconds);
    EXPECT_EQ(g.w.activeSceneName(), "LevelSelect");
}

TEST(CarSelection, ASwipeAcrossTheScreenBrowses) {
    struct Case {
        furrow::Vec2 move; // canvas units
        int index;
    };
    // Left brings the next vehicle and right the previous, wrapping from 0 to 11. A move of 40
    // units is too short, and one that goes 120 across but 260 along the other axis doesn't
    // browse.
    for (const Case c :
         {Case{{-300, 20}, 1}, Case{{300, -30}, 11}, Case{{-40, 0}, 0}, Case{{-120, 260}, 0}}) {
        MenuTestWorld f;
        f.comeFromMap(2);
        auto& events = furrow::EventSystem::of(f.w);
        const furrow::Vec2 from{640, 420};
        events.pointerDown(1, from);
        for (int k = 1; k <= 4; ++k) {
            events.pointerMove(1, from + c.move * (static_cast<float>(k) / 4));
            f.w.frame(f.frameSeconds);
        }
        events.pointerUp(1, from + c.move);
        f.w.frame(f.frameSeconds);
        EXPECT_EQ(f.selector().CurrentIndex, c.index) << c.move.x << "," << c.move.y;
    }
}

TEST(CarSelection, StoredValuesThatNameNoLevelAreSaidAndTheScreenGoesOn) {
    // No level stored: the screen opens on the first vehicle of the kind and says why.
    MenuTestWorld f;
    // Drops what was logged so far, so that the message found below comes from this opening.
    f.w.log().takeNew();
    f.prefs().set(prefs::OtherThanAttach, prefs::kDroneLevel);
    f.open("CarSelection");
    EXPECT_EQ(f.selector().CurrentIndex, 6);
    EXPECT_THAT(f.w.log().takeNew(), Contains(HasSubstr("no recommended vehicle for stored LevelReal 0")));

    // A tampered scene number: the level's own scene is loaded instead.
    MenuTestWorld g;
    g.comeFromMap(2);
    g.prefs().set(prefs::LevelScene, 77);
    ASSERT_TRUE(g.click(car::kStart));
    g.run(10.6f);
    g.finishBackgroundLoad("CarSelection");
    EXPECT_EQ(g.w.activeSceneName(), "2");
    EXPECT_THAT(g.w.log().takeNew(), Contains(HasSubstr("stored LevelScene 77 is no level scene")));
}

TEST(CarSelection, PricesAndSpecificationsRiseWithStrengthAndEveryLevelGetsAVehicleOfItsKind) {
    MenuTestWorld f;
    f.comeFromMap(2);
    auto& s = f.selector();
    ASSERT_EQ(s.charcter.size(), 12u);
    auto bars = [&](int i) {
        // Adds up three bars, so one may fall behind as long as the vehicle gains overall.
        float sum = 0;
        for (const char* bar : {"Power", "Speed", "Grip"}) {
            sum += f.at(car::stats(i) + "/" + bar + "/Fill").getComponent<furrow::Image>()->fillAmount;
        }
        return sum;
    };
    for (int first : {0, 6}) {
        for (int i = first + 1; i < first + 6; ++i) {
            EXPECT_GT(s.PricesInt[static_cast<std::size_t>(i)], s.PricesInt[static_cast<std::size_t>(i - 1)])
                << i;
            EXPECT_GT(bars(i), bars(i - 1)) << i;
        }
    }
    // The tractors' bars stand for the driving values of the very models the levels drive: each
    // stronger tractor pulls harder, runs faster and grips better than the one before.
    auto driving = [](int i) {
        // Reads the template file itself. A value left out there counts with the engine's default,
        // and a file without a Vehicle component gives zeros, which can't beat a positive value of
        // the tractor before.
        std::ifstream in(std::string(FURROW_CONTENT) + "/templates/vehicles/tractor" + std::to_string(i) +
                         ".json");
        const auto doc = nlohmann::json::parse(in);
        const furrow::VehicleSettings defaults;
        for (const auto& c : doc["components"]) {
            if (c["type"] == "Vehicle") {
                return std::array<float, 3>{c.value("engineForce", defaults.engineForce),
                                            c.value("topSpeed", defaults.topSpeed),
                                            c.value("grip", defaults.grip)};
            }
        }
        return std::array<float, 3>{};
    };
    for (int i = 1; i < 6; ++i) {
        const auto before = driving(i - 1), now = driving(i);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_GT(now[k], before[k]) << "tractor " << i << " value " << k;
        }
    }
    // The coins of levels 1 and 2 buy the first tractor after the free one.
    EXPECT_LE(s.PricesInt[1], 150);
    // The table is indexed by the level itself, so it needs at least 51 entries. Levels ending in
    // 4, 7 or 9 take drones: 17 does, 20 doesn't.
    for (int level = 1; level <= 50; ++level) {
        const int v = s.REcomendedIndexValue[static_cast<std::size_t>(level)];
        const bool drone = level % 10 == 4 || level % 10 == 7 || level % 10 == 9;
        EXPECT_EQ(v >= 6, drone) << "level " << level;
    }
}
