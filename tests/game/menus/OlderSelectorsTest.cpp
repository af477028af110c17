/*
 * Both older selection screens are driven through their common type OlderVehicleSelector, from
 * opening on a vehicle through browsing and unlocking to starting the level. Preferences are
 * written first, because the screen takes its level, coins and bought vehicles from them as it
 * opens. Tests then click buttons, or set the selector's fields and call its operations directly,
 * and check the fields, the store and the visible objects against each other. Cases in a loop each
 * get their own MenuTestWorld, so a purchase in one cannot unlock anything in the next.
 */
#include "MenuTestWorld.h"

#include "engine/ui/Button.h"
#include "game/menus/CharacterSelector.h"
#include "game/menus/CharacterSelector1.h"

#include <gmock/gmock.h>

using namespace furrowdale;
using namespace furrowdale::menutest;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// The older screens are reached in their fixture scenes: "garage" holds CharacterSelector with
// twelve vehicles, "garage1" CharacterSelector1 with six drones.
OlderVehicleSelector& selectorIn(MenuTestWorld& f) {
    // Looking for the shared type lets one helper serve both screens. A selector scene must be
    // open, and the reference is good only as long as that scene is.
    auto* s = f.w.findObjectOfType<OlderVehicleSelector>();
    EXPECT_NE(s, nullptr);
    return *s;
}

// Opens a screen as if coming from the level map. The scene number repeats every ten levels: level
// 10 gives 10 and level 11 gives 1. The kind is passed in rather than worked out from the level,
// so a test can combine them freely. All three values must be stored before the scene opens.
void openGarage(MenuTestWorld& f, const std::string& scene, int level, int kind) {
    f.prefs().set(prefs::LevelReal, level);
    f.prefs().set(prefs::LevelScene, (level - 1) % 10 + 1);
    f.prefs().set(prefs::OtherThanAttach, kind);
    f.open(scene);
}

// Gives the index of the one active copy, or -1 if none is active. Empty entries are skipped, and
// a second active copy fails the test.
int shownCopy(OlderVehicleSelector& s) {
    int shown = -1;
    for (std::size_t i = 0; i < s.characterList.size(); ++i) {
        if (s.characterList[i] && s.characterList[i]->activeSelf()) {
            EXPECT_EQ(shown, -1) << "two copies on show";
            shown = static_cast<int>(i);
        }
    }
    return shown;
}

} // namespace

TEST(OlderSelectors, TheRecommendationRuleByLevel) {
    // Levels 2 to 5 recommend the level minus one, later levels the level mod 6, earlier ones
    // keep what was there.
    const std::pair<int, int> cases[] = {{2, 1}, {5, 4}, {6, 0}, {11, 5}, {50, 2}, {1, 3}, {0, 3}};
    // The 3 passed in is the earlier recommendation, which levels 0 and 1 must return unchanged.
    // From level 6 the remainder counts: 11 gives 5 and 50 gives 2.
    for (const auto& [level, rec] : cases) {
        EXPECT_EQ(OlderVehicleSelector::recommendationRule(level, 3), rec) << level;
    }
}

TEST(OlderSelectors, OpeningTheScreenNeverSpendsCoins) {
    struct Case {
        std::string scene;
        int level;
        bool unlockedBefore;
        int index;
        bool startShown;
    };
    // In "garage" the index follows the level: level 3 recommends 2, and level 1 stays at 0. In
    // "garage1" it is the stored drone 4, whatever the level. The 5000 coins would cover either
    // price, 1000 or 2000, so a purchase made on opening would show up in the balance.
    const Case cases[] = {
        {"garage", 3, false, 2, false}, // locked: waits for the unlock button, price shown
        {"garage", 3, true, 2, true},   // bought before: open at no cost
        {"garage", 1, false, 0, true},  // index 0 is free
        {"garage1", 3, false, 4, false}, {"garage1", 3, true, 4, true},
    };
    for (const auto& c : cases) {
        MenuTestWorld f;
        f.prefs().set(prefs::coins, 5000);
        f.prefs().set(prefs::cardrone, 4);
        if (c.unlockedBefore) {
            f.prefs().set(c.scene == "garage" ? prefs::gadiKey(c.index) : prefs::gadidroneKey(c.index),
                          prefs::kUnlocked);
        }
        openGarage(f, c.scene, c.level, prefs::kGroundLevel);
        f.run(0.1f);
        auto& s = selectorIn(f);
        const std::string where = c.scene + " level " + std::to_string(c.level);
        EXPECT_EQ(s.index, c.index) << where;
        EXPECT_EQ(shownCopy(s), c.index) << where;
        EXPECT_TRUE(f.shown("UI/StatsPanels/Stats" + std::to_string(c.index))) << where;
        EXPECT_EQ(f.shown("UI/Start"), c.startShown) << where;
        EXPECT_EQ(f.prefs().get(prefs::coins), 5000) << where;
        EXPECT_EQ(s.coins, 5000) << where;
        EXPECT_EQ(f.text("UI/Coins"), "5000") << where;
        EXPECT_EQ(f.shown("UI/PriceBg"), !c.startShown) << where;
        // Start and Unlock exclude each other: whenever Start is hidden, the price is visible and
        // Unlock can be pressed.
        EXPECT_EQ(f.at("UI/Unlock").getComponent<furrow::Button>()->interactable, !c.startShown) << where;
        if (!c.startShown) {
            EXPECT_EQ(f.text("UI/PriceBg/Price"), std::to_string(c.index * 500)) << where;
        }
    }
}

TEST(OlderSelectors, UnlockingCostsFiveHundredAnIndexAndIndexZeroNothing) {
    struct Case {
        std::string scene;
        int index;
        int coins;
        bool bought;
    };
    // The first two cases sit on either side of the price: index 2 costs 1000, so 1000 coins are
    // just enough and 999 are one short.
    const Case cases[] = {
        {"garage", 2, 1000, true},  {"garage", 2, 999, false}, {"garage", 9, 4500, true},
        {"garage1", 3, 1500, true}, {"garage1", 0, 0, true},
    };
    for (const auto& c : cases) {
        MenuTestWorld f;
        f.prefs().set(prefs::cardrone, c.index);
        openGarage(f, c.scene, c.scene == "garage" ? 3 : 1, prefs::kGroundLevel);
        auto& s = selectorIn(f);
        // Index and coins are set on the selector itself, so the case does not depend on what the
        // level recommends. The coin preference stays unwritten, which lets the checks below tell
        // whether unlock() stored a balance.
        s.index = c.index;
        s.coins = c.coins;
        // Drops the messages from opening the screen, so the later check sees only what unlock()
        // logs.
        f.w.log().takeNew();
        s.unlock(); // the unlock button's operation
        const std::string key = c.scene == "garage" ? prefs::gadiKey(c.index) : prefs::gadidroneKey(c.index);
        const std::string where = c.scene + " index " + std::to_string(c.index);
        if (c.bought) {
            EXPECT_EQ(s.coins, c.index == 0 ? c.coins : c.coins - c.index * 500) << where;
            EXPECT_TRUE(f.shown("UI/Start")) << where;
            EXPECT_THAT(s.open, Contains(c.index)) << where;
            // Index 0 counts as open without a purchase, so neither an unlock key nor a coin
            // balance may be written.
            if (c.index == 0) {
                EXPECT_FALSE(f.prefs().has(key)) << where;
                EXPECT_FALSE(f.prefs().has(prefs::coins)) << where;
            } else {
                EXPECT_EQ(f.prefs().get(key), prefs::kUnlocked) << where;
                EXPECT_EQ(f.prefs().get(prefs::coins), c.coins - c.index * 500) << where;
            }
        } else {
            EXPECT_TRUE(f.shown("UI/LowCoins")) << where;
            EXPECT_FALSE(f.shown("UI/Start")) << where;
            EXPECT_FALSE(f.prefs().has(key)) << where;
            EXPECT_THAT(f.w.log().takeNew(), Contains("Not enough Coins! You need 1 more Coins")) << where;
        }
    }
}

TEST(OlderSelectors, CopiesWrapAtBothEndsAndStandWhereTheScreenPutsThem) {
    for (const std::string scene : {"garage", "garage1"}) {
        MenuTestWorld f;
        openGarage(f, scene, 1, prefs::kGroundLevel);
        auto& s = selectorIn(f);
        const int n = scene == "garage" ? 12 : 6;
        ASSERT_EQ(s.characterList.size(), static_cast<std::size_t>(n));
        ASSERT_EQ(s.index, 0);
        // Stepping back from 0 lands on the last copy, 11 in "garage" and 5 in "garage1"; the next
        // step forward returns to 0.
        ASSERT_TRUE(f.click("UI/Previous"));
        EXPECT_EQ(s.index, n - 1) << scene;
        EXPECT_EQ(shownCopy(s), n - 1) << scene;
        ASSERT_TRUE(f.click("UI/Next"));
        EXPECT_EQ(shownCopy(s), 0) << scene;
        // Copy 3 is not on show at this point, so this also proves that hidden copies are placed
        // in advance.
        const furrow::Transform& t = s.characterList[3]->transform();
        const furrow::Vec3 at = scene == "garage" ? furrow::Vec3{-2.8f, 0, -2.6f} : furrow::Vec3{1, 2, 3};
        EXPECT_NEAR(t.position().x, at.x, 1e-4f) << scene;
        EXPECT_NEAR(t.position().z, at.z, 1e-4f) << scene;
        if (scene == "garage1") {
            EXPECT_NEAR(t.localScale().x, 2, 1e-4f);
            EXPECT_NEAR(t.eulerAngles().y, 90, 1e-3f);
        }
    }
}

TEST(OlderSelectors, OnADroneLevelTractorsAreShutAndDronesOpenAgain) {
    MenuTestWorld f;
    f.prefs().set(prefs::gadiKey(9), prefs::kUnlocked);
    f.prefs().set(prefs::gadiKey(6), prefs::kUnlocked);
    // In the twelve-vehicle list the drones follow six tractors, so drone 3 is at index 6 + 3 = 9.
    openGarage(f, "garage", 4, prefs::kDroneLevel); // recommends drone 3: index 9
    auto& s = selectorIn(f);
    EXPECT_EQ(s.index, 9);
    EXPECT_TRUE(f.shown("UI/Start"));
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(f.click("UI/Previous")); // 8, 7, 6, 5
    }
    // Index 5 is the last tractor. On a drone level it offers neither Start nor Unlock, so it can
    // be neither driven nor bought here.
    EXPECT_EQ(s.index, 5);
    EXPECT_FALSE(f.shown("UI/Start"));
    EXPECT_FALSE(f.shown("UI/Unlock"));
    EXPECT_FALSE(f.at("UI/Start").getComponent<furrow::Button>()->interactable);
    ASSERT_TRUE(f.click("UI/Next")); // drone 0, bought before
    EXPECT_TRUE(f.shown("UI/Start"));
    EXPECT_TRUE(f.at("UI/Start").getComponent<furrow::Button>()->interactable);
    ASSERT_TRUE(f.click("UI/Start")); // not the recommended one, which is open: the dialog
    EXPECT_TRUE(f.shown("UI/Dialog"));
    EXPECT_EQ(f.text("UI/Dialog/Question"),
              "You already Purchased Recomended Drone for this level.Do you want to use it");
    EXPECT_TRUE(f.shown("UI/Dialog/Pictures/Picture9"));
    ASSERT_TRUE(f.click("UI/Dialog/Yes"));
    // The stored value is the drone's own number, 9 - 6 = 3, not its index in the list.
    EXPECT_EQ(f.prefs().get(prefs::droneindex), 3);
    EXPECT_TRUE(f.shown("UI/Loading"));
    // Game time is stepped past the loading screen first; the wait after it is in real time,
    // because the scene is read on another thread.
    f.run(10.6f);
    f.finishBackgroundLoad("garage");
    EXPECT_EQ(f.w.activeSceneName(), "4");
}

TEST(OlderSelectors, OnlyLevelOneStartsWithoutTheDialog) {
    for (int level : {1, 4}) {
        MenuTestWorld f;
        f.prefs().set(prefs::coins, 0);
        // With every vehicle bought, locks play no part and only the level decides whether the
        // dialog appears.
        for (int v = 1; v < 12; ++v) {
            f.prefs().set(prefs::gadiKey(v), prefs::kUnlocked);
        }
        openGarage(f, "garage", level, prefs::kGroundLevel); // recommends 0 (level 1) and 3 (level 4)
        ASSERT_TRUE(f.click("UI/Next"));
        ASSERT_TRUE(f.click("UI/Next"));
        ASSERT_TRUE(f.click("UI/Start"));
        EXPECT_EQ(f.shown("UI/Dialog"), level == 4) << level;
        if (level == 4) {
            ASSERT_TRUE(f.click("UI/Dialog/Mine"));
        }
        // Two steps forward lead from 0 to 2 on level 1 and from 3 to 5 on level 4. Mine keeps the
        // player's choice, so that index is stored and not the recommended one.
        EXPECT_EQ(f.prefs().get(prefs::car), level == 1 ? 2 : 5) << level;
    }
}

TEST(OlderSelectors, TheDroneScreenOpensOnItsLastDroneAndTheLevelFliesIt) {
    MenuTestWorld f;
    f.prefs().set(prefs::cardrone, 3);
    f.prefs().set(prefs::gadidroneKey(3), prefs::kUnlocked);
    f.prefs().set(prefs::gadidroneKey(4), prefs::kUnlocked);
    openGarage(f, "garage1", 5, prefs::kDroneLevel); // recommends 4
    auto& s = selectorIn(f);
    // The last used drone wins over the recommended 4 when the screen opens; the recommendation
    // comes up only on Start.
    EXPECT_EQ(s.index, 3);
    EXPECT_EQ(shownCopy(s), 3);
    EXPECT_TRUE(f.shown("UI/Start"));
    ASSERT_TRUE(f.click("UI/Start"));
    EXPECT_EQ(f.text("UI/Dialog/Question"),
              "You already Purchased Recomended Drone for this level.Do you want to use it?");
    ASSERT_TRUE(f.click("UI/Dialog/Mine"));
    EXPECT_EQ(f.prefs().get(prefs::cardrone), 3);
    EXPECT_EQ(f.prefs().get(prefs::droneindex), 3);
    EXPECT_TRUE(f.shown("UI/Dialog")); // closed 0.4 s later
    f.run(0.5f);
    EXPECT_FALSE(f.shown("UI/Dialog"));

    MenuTestWorld g;
    // This screen has drones 0 to 5, so a stored 9 falls back to index 0 and leaves a message in
    // the log.
    g.prefs().set(prefs::cardrone, 9);
    openGarage(g, "garage1", 5, prefs::kDroneLevel);
    EXPECT_EQ(selectorIn(g).index, 0);
    EXPECT_THAT(g.w.log().takeNew(), Contains(HasSubstr("stored cardrone 9 is not a drone of this screen")));
}

TEST(OlderSelectors, TheShopButtonLeavesForTheMainMenuWhichOpensItsShop) {
    for (const std::string scene : {"garage", "garage1"}) {
        MenuTestWorld f;
        openGarage(f, scene, 3, prefs::kGroundLevel);
        auto& s = selectorIn(f);
        // Index 5 costs 2500, so with no coins unlock() fails and brings up the low-coins panel
        // that holds the shop button.
        s.index = 5;
        s.coins = 0;
        s.unlock();
        ASSERT_TRUE(f.shown("UI/LowCoins/Shop"));
        s.GoToShop();
        // The request must be stored before the scene changes, since the main menu reads it on
        // arrival.
        EXPECT_EQ(f.prefs().get(prefs::toshop), prefs::kToShopOpen) << scene;
        // Only "garage" covers the screen in black while the menu loads.
        EXPECT_EQ(f.shown("UI/Black"), scene == "garage") << scene;
        f.finishBackgroundLoad(scene);
        EXPECT_EQ(f.w.activeSceneName(), "MainMenu") << scene;
    }
}
