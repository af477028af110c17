// The level map: which levels open for a stored "clear", what a level button stores and where it
// leads, and the map's ways back.

#include "game/progress/FlowTestWorld.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/levelSelect.h"
#include "game/progress/levenew.h"

namespace furrowdale::flowtest {
namespace {

const std::string kLevels = "Canvas/";
std::string button(int n) {
    return kLevels + std::to_string(n);
}
// Reads whether the lock's image is enabled, not whether its object is active. A button with no
// "Lock" child counts as open.
bool locked(FlowTestWorld& f, int n) {
    furrow::Object* lock = f.at(button(n)).findChild("Lock");
    return lock && lock->getComponent<furrow::Image>()->enabled();
}
// The mark must exist under the button, since the result of findChild is used directly; locked()
// allows for a missing child.
bool marked(FlowTestWorld& f, int n, const char* mark) {
    return f.at(button(n)).findChild(mark)->activeSelf();
}

TEST(LevelMap, FirstRunStoresClearOneAndOpensOnlyLevelOne) {
    FlowTestWorld f;
    f.load("LevelSelect");
    EXPECT_EQ(f.prefs().get(prefs::clear), 1);
    EXPECT_EQ(f.prefs().get(prefs::toshop), prefs::kToShopNothing);
    EXPECT_EQ(f.text("Canvas/Coins/Amount"), "0");
    EXPECT_TRUE(f.interactable(button(1)));
    EXPECT_TRUE(marked(f, 1, "Next"));
    for (int n = 2; n <= 50; ++n) {
        EXPECT_FALSE(f.interactable(button(n))) << n;
        EXPECT_TRUE(locked(f, n)) << n;
        EXPECT_FALSE(f.at(button(n)).findChild("Number")->activeSelf()) << "a locked level hides its number";
    }
    // A locked button refuses the click, so the handler never runs and no level is stored.
    EXPECT_FALSE(f.click(button(2)));
    EXPECT_FALSE(f.prefs().has(prefs::LevelReal));
}

TEST(LevelMap, StoredClearOpensLevelsUpToIt) {
    struct Case {
        int clear;
        int open; // levels 1 to `open` can be played
    };
    // With clear 7, levels 1 to 6 are marked "Done" and 7 is "Next". 51 means that all fifty are
    // done, so no button is "Next", and 1000 gives the same picture. With -4, level 1 is still
    // open, but it gets neither mark, because 1 is neither below nor equal to -4.
    for (Case c : {Case{7, 7}, Case{51, 50}, Case{1000, 50}, Case{-4, 1}}) {
        SCOPED_TRACE("clear " + std::to_string(c.clear));
        FlowTestWorld f;
        f.prefs().set(prefs::clear, c.clear);
        f.prefs().set(prefs::coins, 1234);
        f.load("LevelSelect");
        EXPECT_EQ(f.prefs().get(prefs::clear), c.clear) << "the map only stores it when absent";
        EXPECT_EQ(f.text("Canvas/Coins/Amount"), "1234");
        for (int n = 1; n <= 50; ++n) {
            const bool open = n <= c.open;
            EXPECT_EQ(f.interactable(button(n)), open) << n;
            if (n > 1) {
                EXPECT_EQ(locked(f, n), !open) << n;
            }
            EXPECT_EQ(marked(f, n, "Done"), n < c.clear) << n;
            EXPECT_EQ(marked(f, n, "Next"), n == c.clear) << n;
        }
    }
}

TEST(LevelMap, ALevelButtonStoresTheLevelAndLeadsOnAfterItsDelay) {
    struct Case {
        int level;
        int levelScene;
        float delay;
        int kind;         // "OtherThanAttach" once the delay is over
        std::string next; // the scene that loads
    };
    // Level 5 is a ground level and waits 10.7 s; the other three wait 10.6 s. Levels 5 and 14 go
    // through the vehicle selection, while 20 and 8 load their own scene by number, although the
    // kind stored for them is the same as for drone level 14.
    for (const Case& c :
         {Case{5, 5, 10.7f, prefs::kGroundLevel, "CarSelection"},
          Case{14, 4, 10.6f, prefs::kDroneLevel, "CarSelection"},
          Case{20, 10, 10.6f, prefs::kDroneLevel, "10"}, Case{8, 8, 10.6f, prefs::kDroneLevel, "8"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        FlowTestWorld f;
        f.prefs().set(prefs::clear, 51);
        f.load("LevelSelect");
        ASSERT_TRUE(f.click(button(c.level)));
        EXPECT_TRUE(f.shown("Canvas/Loading"));
        EXPECT_EQ(f.prefs().get(prefs::LevelReal), c.level);
        EXPECT_EQ(f.prefs().get(prefs::LevelScene), c.levelScene);
        EXPECT_EQ(f.events().back(), "B_002_LevelNumberClicked" + std::to_string(c.level));
        auto* map = f.w.findObjectOfType<levenew>();
        EXPECT_EQ(map->tempValOfClick, c.level);
        EXPECT_EQ(map->LevelName, std::to_string(c.level));

        // Stops 0.1 s short of the delay. OtherThanAttach must still be absent here, which shows
        // that the delayed call writes it and not the click.
        f.run(c.delay - 0.1f);
        EXPECT_EQ(f.w.activeSceneName(), "LevelSelect");
        EXPECT_FALSE(f.prefs().has(prefs::OtherThanAttach));
        EXPECT_NE(f.text("Canvas/Loading/Counter"), "0") << "the loading counter runs";
        // The 0.3 s cover the 0.1 s left of the delay and a little more; the load itself may then
        // take real time, for which runUntilScene waits.
        ASSERT_TRUE(f.runUntilScene(c.next, 0.3f));
        EXPECT_EQ(f.prefs().get(prefs::OtherThanAttach), c.kind);
    }
}

// Levels 5 and 14 use different delayed calls, SceneDelay2 and SceneDelay1. The second press
// therefore has to cancel the other call; restarting its own would leave both pending, and level
// 5's would be due first.
TEST(LevelMap, ASecondPressWhileLoadingReplacesTheFirstChoice) {
    FlowTestWorld f;
    f.prefs().set(prefs::clear, 51);
    f.load("LevelSelect");
    auto* map = f.w.findObjectOfType<levenew>();
    ASSERT_TRUE(f.click(button(5)));
    f.run(1.0f);
    ASSERT_TRUE(f.click(button(14)));
    EXPECT_EQ(f.prefs().get(prefs::LevelReal), 14);
    EXPECT_EQ(f.prefs().get(prefs::LevelScene), 4);
    EXPECT_FALSE(map->isInvoking("SceneDelay2")) << "level 5's load is called off";
    EXPECT_TRUE(map->isInvoking("SceneDelay1"));
    // Level 5, pressed at 0 s, would have been due at 10.7 s. Level 14, pressed at 1.0 s, is due
    // at 11.6 s. This run ends at 11.0 s, between the two.
    f.run(10.0f); // past level 5's delay, before level 14's
    EXPECT_EQ(f.w.activeSceneName(), "LevelSelect");
    ASSERT_TRUE(f.runUntilScene("CarSelection", 2.0f));
    EXPECT_EQ(f.prefs().get(prefs::OtherThanAttach), prefs::kDroneLevel);
}

TEST(LevelMap, AButtonNotNamedByANumberChoosesNothing) {
    FlowTestWorld f;
    f.prefs().set(prefs::clear, 51);
    f.load("LevelSelect");
    f.at(button(7)).setName("Seven");
    // Takes the lines logged so far out of the log, so that the count of one below covers the
    // click alone.
    f.logLines();
    // The button itself is still enabled and accepts the click, so the refusal has to come from
    // the handler, which reads the level from the object's name.
    ASSERT_TRUE(f.click(kLevels + "Seven"));
    EXPECT_FALSE(f.prefs().has(prefs::LevelReal));
    EXPECT_FALSE(f.prefs().has(prefs::LevelScene));
    EXPECT_FALSE(f.shown("Canvas/Loading")) << "the map is usable again";
    EXPECT_FALSE(f.w.findObjectOfType<levenew>()->isInvoking("SceneDelay2"));
    auto lines = f.logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'Seven' is not named by a level number"), std::string::npos) << lines[0];
    // Longer than both delays, 10.6 and 10.7 s, so a load still pending would have shown by now.
    f.run(12.0f);
    EXPECT_EQ(f.w.activeSceneName(), "LevelSelect");
}

TEST(LevelMap, BackAndTheBackKeyReturnToTheMenuButNotWhileLoading) {
    {
        FlowTestWorld f;
        f.load("LevelSelect");
        ASSERT_TRUE(f.click("Canvas/Back"));
        EXPECT_TRUE(f.runUntilScene("MainMenu", 2.0f));
    }
    {
        FlowTestWorld f;
        f.load("LevelSelect");
        f.pressBack();
        EXPECT_TRUE(f.runUntilScene("MainMenu", 2.0f));
    }
    {
        FlowTestWorld f;
        f.load("LevelSelect");
        ASSERT_TRUE(f.click(button(1)));
        f.pressBack();
        // One second is far below level 1's delay, so the map staying active here tells only that
        // the back key was ignored, not that the level failed to load.
        f.run(1.0f);
        EXPECT_EQ(f.w.activeSceneName(), "LevelSelect");
        EXPECT_TRUE(f.shown("Canvas/Loading"));
    }
}

TEST(LevelMap, TheOlderLevelButtonsChangeNothingAndTheirNextIsRefused) {
    FlowTestWorld f;
    f.load("oldmap");
    auto* old = f.w.findObjectOfType<levelSelect>();
    // The older button only remembers its choice in pickedLevel; the stored level is left alone.
    old->level3();
    EXPECT_EQ(old->pickedLevel, 3);
    EXPECT_FALSE(f.prefs().has(prefs::LevelReal));
    f.logLines();
    old->next();
    // The failure is reported when the background load ends, in real time, so frames run until the
    // line comes. linesUntil stops at the first match, which makes the last line the one to check.
    std::vector<std::string> lines = f.linesUntil("'garage' failed");
    EXPECT_EQ(f.w.activeSceneName(), "oldmap");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("load scene 'garage' failed; staying in 'oldmap'"), std::string::npos)
        << lines.back();
}

} // namespace
} // namespace furrowdale::flowtest
