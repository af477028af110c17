// A first-time player's level 1, played by the autopilot from a fresh data folder: it confirms
// the prompts, walks to the tractor, takes each driving lesson, attaches, works, detaches and
// clears; a replay of level 1 afterwards runs no lesson. Level 4 the same with its flight lessons.
#include "LevelRun.h"

#include "app/autopilot/Autopilot.h"
#include "game/tutorial/Tutorial.h"

#include <gmock/gmock.h>

namespace furrow::apptest {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Plays the level to its end and a couple of seconds on; the actions the autopilot gave.
std::vector<std::string> autoplay(LevelRun& r) {
    auto actions = r.autoplay();
    const app::Autopilot& pilot = *app::Autopilot::find(*r.w);
    EXPECT_TRUE(pilot.finished()) << pilot.describe() << " after " << r.seconds() << " s";
    for (int i = 0; i < 60; ++i) {
        r.frame();
    }
    return actions;
}

TEST(TutorialPlay, FirstLevelThroughItsWholeTutorialThenAReplayWithoutLessons) {
    // A fresh install, as the level map leaves it: only level 1 open.
    LevelRun first(1, [](IntStore& s) { s.set(prefs::clear, 1); });
    ASSERT_EQ(first.w->activeSceneName(), "1");
    first.frame(); // the scene's start
    auto& tutorial = *first.w->findObjectOfType<furrowdale::Tutorial>();
    ASSERT_TRUE(tutorial.IsItTutorial);
    const auto actions = autoplay(first);
    EXPECT_TRUE(first.logic().ClearCanvas->activeSelf());
    EXPECT_EQ(first.w->store().get(prefs::clear), 2);
    EXPECT_EQ(first.w->store().get(prefs::coins), 50);
    EXPECT_EQ(first.w->store().get(prefs::TutorialPref), 1);
    EXPECT_EQ(first.w->store().get(prefs::WatchTutorialAgain), 0) << "stored only when boarding at 1";
    // Every lesson and both implement prompts were met.
    for (std::size_t lesson : {0u, 1u, 2u, 3u}) {
        EXPECT_TRUE(tutorial.onetime[lesson]) << lesson;
    }
    EXPECT_TRUE(tutorial.isAttached);
    EXPECT_TRUE(tutorial.isDeAttached);
    EXPECT_TRUE(tutorial.oncetutIn1);
    EXPECT_THAT(actions, Contains("click TutorialUI/Canvas/Prompt/GotIt"));
    EXPECT_THAT(actions, Contains("click LevelUI/MainCanvas/CameraButton"));
    EXPECT_THAT(actions, Contains("click LevelUI/MainCanvas/AttachButton"));

    // The replay: the same data folder, the tutorial done.
    LevelRun again(1, [](IntStore& s) {
        s.set(prefs::TutorialPref, 1);
        s.set(prefs::clear, 2);
    });
    again.frame();
    auto& replay = *again.w->findObjectOfType<furrowdale::Tutorial>();
    EXPECT_FALSE(replay.IsItTutorial);
    const auto replayed = autoplay(again);
    EXPECT_TRUE(again.logic().ClearCanvas->activeSelf());
    EXPECT_FALSE(replay.onetime[0]) << "no lesson ran";
    EXPECT_FALSE(replay.oncetutIn1);
    EXPECT_THAT(replayed, ::testing::Not(Contains(HasSubstr("Prompt/GotIt"))));
    EXPECT_EQ(again.w->store().get(prefs::WatchTutorialAgain), 3) << "boarded with TutorialPref 1";
}

TEST(TutorialPlay, FirstDroneLevelThroughItsFlightLessons) {
    LevelRun r(4, [](IntStore& s) {
        s.set(prefs::clear, 4);
        s.set(prefs::TutorialPref, 4);
    });
    ASSERT_EQ(r.w->activeSceneName(), "4");
    r.frame();
    auto& tutorial = *r.w->findObjectOfType<furrowdale::Tutorial>();
    ASSERT_TRUE(tutorial.IsItTutorialforDrone);
    const auto actions = autoplay(r);
    EXPECT_TRUE(r.logic().ClearCanvas->activeSelf());
    EXPECT_EQ(r.w->store().get(prefs::clear), 5);
    EXPECT_EQ(r.w->store().get(prefs::TutorialPrefdRONE), 2);
    for (std::size_t lesson = 0; lesson < 5; ++lesson) {
        EXPECT_TRUE(tutorial.onetime[lesson]) << "flight lesson " << lesson;
    }
    EXPECT_TRUE(tutorial.ArrowTutorial->activeSelf()) << "back showed the way to the field";
    EXPECT_THAT(actions, Contains("hold yaw_left"));
    EXPECT_THAT(actions, Contains("click TutorialUI/Canvas/Prompt/GotIt"));
}

} // namespace
} // namespace furrow::apptest
