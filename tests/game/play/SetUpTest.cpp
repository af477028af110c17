/*
 * Checks the state a level is in just after it loads and in the seconds that follow. Each level
 * test writes its preferences, loads the scene, then looks at the active slots, stored values,
 * camera, sky and panels. Steps that come later, such as the start event and the rate prompt, are
 * checked on both sides of their due time. The last test uses a plain world and a scene with lists
 * that are too short, and reads the errors from the log.
 */
#include "PlayTestWorld.h"
#include "engine/render/Renderer.h"

#include <gmock/gmock.h>
#include <optional>

namespace furrowdale::playtest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The rows fit an environment of (level - 1) / 10 in whole numbers: level 14 gives 1 and level 50
// gives 4. In drone scenes 4 and 7 the slot follows "droneindex", so level 14 ignores its stored
// car 2 and takes Drone0. Elsewhere it follows "car", where 9 is out of range and falls back to
// slot 0.
TEST(PlaySetUp, LevelKindEnvironmentVehicleAndProgressRateByLevel) {
    struct Case {
        int level;
        const char* scene;
        std::optional<int> car, droneindex;
        std::optional<int> levelScene, kind; // nullopt: not written at creation
        const char* env;
        const char* slot;
        float rate;
        bool nextUsable, skipShown;
    } cases[] = {
        {5, "5", 3, std::nullopt, std::nullopt, std::nullopt, "Env0", "Tractor3", 2.38f, true, true},
        {14, "4", 2, std::nullopt, 4, 1, "Env1", "Drone0", 2.04f, true, true}, // "droneindex" absent
        {17, "7", std::nullopt, 4, 7, 1, "Env1", "Drone4", 2.04f, true, true},
        {18, "8", 1, std::nullopt, 8, 2, "Env1", "Tractor1", 0.17f, true, true},
        {50, "10", 5, std::nullopt, 10, 2, "Env4", "Tractor5", 3.5f, false, false},
        {23, "3", 9, std::nullopt, 3, std::nullopt, "Env2", "Tractor0", 1.92f, true,
         true}, // "car" out of range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " in scene " + c.scene);
        // A new world for each row keeps the store empty. Values left by an earlier row would
        // break the checks that a key was not written.
        PlayTestWorld t;
        t.prefs().set(prefs::LevelReal, c.level);
        if (c.car) {
            t.prefs().set(prefs::car, *c.car);
        }
        if (c.droneindex) {
            t.prefs().set(prefs::droneindex, *c.droneindex);
        }
        GameLogic& g = t.load(c.scene);

        // Asks has() first, so a key that was never written is told apart from one that holds an
        // expected value.
        EXPECT_EQ(t.prefs().has(prefs::LevelScene), c.levelScene.has_value());
        EXPECT_EQ(t.prefs().has(prefs::OtherThanAttach), c.kind.has_value());
        if (c.levelScene) {
            EXPECT_EQ(t.prefs().get(prefs::LevelScene), *c.levelScene);
        }
        if (c.kind) {
            EXPECT_EQ(t.prefs().get(prefs::OtherThanAttach), *c.kind);
        }
        EXPECT_THAT(t.activeSlots("Environments"), ElementsAre(c.env));
        EXPECT_THAT(t.activeSlots("Vehicles"), ElementsAre(c.slot));
        EXPECT_FLOAT_EQ(g.MultiplyForPercentage, c.rate);
        EXPECT_EQ(t.at(ui::kNext).getComponent<furrow::Button>()->interactable, c.nextUsable);
        EXPECT_EQ(t.shown(ui::kSkip), c.skipShown);
    }
}

TEST(PlaySetUp, AVehicleOutsideTheListActivatesTheFirstAndSaysSoOnce) {
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 2);
    t.prefs().set(prefs::car, -4);
    // Empties the log, so the next takeNew() returns just the lines of this load.
    t.w.log().takeNew();
    t.load("2");
    auto log = t.w.log().takeNew();
    // Counts on a short phrase, so a second warning with different wording around it would be
    // noticed too. The full text is checked after that.
    EXPECT_EQ(std::count_if(
                  log.begin(), log.end(),
                  [](const std::string& l) { return l.find("is not a vehicle of this scene") != l.npos; }),
              1);
    EXPECT_THAT(log,
                Contains(HasSubstr("stored car -4 is not a vehicle of this scene (6 slots); using slot 0")));
    EXPECT_THAT(t.activeSlots("Vehicles"), ElementsAre("Tractor0"));
}

TEST(PlaySetUp, SceneStartStateAndTheDelayedSteps) {
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 12);
    // Both preferences start at values other than the expected ones, so the checks below prove
    // that loading the level reset them.
    t.prefs().set(prefs::toshop, prefs::kToShopOpen);
    t.prefs().set(prefs::RespawnPref, prefs::kRespawnWrecked);
    GameLogic& g = t.load("2");

    EXPECT_EQ(t.prefs().get(prefs::toshop), prefs::kToShopNothing);
    EXPECT_EQ(t.prefs().get(prefs::RespawnPref), prefs::kRespawnNone);
    EXPECT_EQ(t.text(ui::kStatus), g.MsgToShow[0]);
    EXPECT_FALSE(t.shown("DetachZone"));
    EXPECT_FLOAT_EQ(t.fill(ui::kDamage), 0);
    EXPECT_FLOAT_EQ(t.w.time().timeScale(), 1);
    EXPECT_FALSE(g.OnceTimeOfTimer);
    // First start: sound and music default to on.
    EXPECT_EQ(t.prefs().get(prefs::Sound), prefs::kSoundOn);
    EXPECT_EQ(t.prefs().get(prefs::MusicOnOff), prefs::kMusicOn);
    EXPECT_FLOAT_EQ(t.music->volume, 0.75f);
    EXPECT_EQ(t.sprite(ui::kMusicToggle), "music_on");
    EXPECT_TRUE(t.at(ui::kMusicToggle).getComponent<furrow::Toggle>()->isOn());

    // The start event and the start camera come half a second in.
    const auto kitDefault = t.camera();
    EXPECT_TRUE(t.events().empty());
    // Runs 25 frames. The empty event list above shows that the first frame, already run by
    // load(), sends nothing.
    t.run(0.5f);
    EXPECT_THAT(t.events(), ElementsAre("D_004_LevelNumber12Start"));
    EXPECT_NE(t.camera(), kitDefault);
    EXPECT_EQ(t.camera(), (std::array<float, 3>{7.23f, 1.63f, 5}));
    // The chosen tractor is the kit's player vehicle.
    EXPECT_EQ(t.kit->activeObject(), &t.at("Vehicles/Tractor0"));
}

TEST(PlaySetUp, SceneTenKeepsItsCameraAndSceneOneItsFirstSky) {
    PlayTestWorld t;
    t.prefs().set(prefs::LevelReal, 10);
    const auto kitDefault = t.camera();
    t.load("10");
    // One second is well past the half-second mark at which other scenes get their start camera.
    t.run(1.0f);
    EXPECT_EQ(t.camera(), kitDefault);
    // A level told of no chase camera leaves it alone too.
    t.prefs().set(prefs::LevelReal, 2);
    // Set after the scene's first frame but ahead of the half-second camera step, so that step
    // already finds it off.
    t.load("2").chase_camera.kit = false;
    t.run(1.0f);
    t.click(ui::kCameraButton);
    EXPECT_EQ(t.camera(), kitDefault);

    // Level 11 plays in scene "1", which shows that the fixed sky goes by scene and not by level
    // number. Repeating the load makes a lucky random pick unlikely.
    for (int i = 0; i < 5; ++i) {
        t.prefs().set(prefs::LevelReal, 11);
        t.load("1");
        EXPECT_EQ(t.skyName(), "sky_day");
    }
    std::set<std::string> skies;
    // With even, independent picks, the chance that 40 loads miss one of the three skies is about
    // 3 x (2/3)^40, or less than one in three million.
    for (int i = 0; i < 40; ++i) {
        t.prefs().set(prefs::LevelReal, 2);
        t.load("2");
        skies.insert(t.skyName());
    }
    EXPECT_EQ(skies, (std::set<std::string>{"sky_day", "sky_sunset", "sky_overcast"}));
}

// The rows fit a prompt on each third level: 3 and 48 show it, 4 does not. Level 6 is held back by
// the stored answer 2, and level 9 by the objective panel left open.
TEST(PlaySetUp, RatePromptScheduleAndTheObjectivePanelInTheWay) {
    struct Case {
        int level;
        int rateUs;
        bool objectiveOpen;
        bool shown;
    } cases[] = {
        {3, 0, false, true},  {48, 1, false, true}, {4, 0, false, false},
        {6, 2, false, false}, {9, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        PlayTestWorld t;
        t.prefs().set(prefs::LevelReal, c.level);
        t.prefs().set(prefs::Rate_us, c.rateUs);
        // Converts the level to its scene, so level 48 loads scene "8".
        t.load(std::to_string(level::sceneNumberOf(c.level)));
        if (!c.objectiveOpen) {
            ASSERT_TRUE(t.click(ui::kObjectiveClose));
        }
        // Brackets the due time. With the frame run by load(), the prompt is still closed at 18.92
        // s and must be open by 19.12 s.
        t.run(18.9f);
        EXPECT_FALSE(t.shown(ui::kRate));
        t.run(0.2f);
        EXPECT_EQ(t.shown(ui::kRate), c.shown);
    }
}

TEST(PlaySetUp, MissingSceneDataIsReportedWithFileObjectAndField) {
    furrow::World scratch;
    scratch.log().setEcho(false);
    furrow::registerUiAssets(scratch);
    furrow::registerAudioAssets(scratch);
    furrow::installRenderer(scratch, nullptr); // material names
    // Uses the file source directly, so "short" is read from its own file with no name mapping.
    scratch.setSceneSource(std::make_shared<furrow::SceneFileSource>(kPlayFixtures));
    scratch.log().takeNew();
    // The load may be refused at once or fail when the scene is due to switch. The frame runs only
    // if the request was accepted, and the test fails if "short" then becomes active.
    EXPECT_FALSE(scratch.loadScene("short") && (scratch.frame(0.02f), scratch.activeSceneName() == "short"));
    auto log = scratch.log().takeNew();
    const std::string file = "tests/fixtures/play/scenes/short.json: LevelUI: GameLogic.";
    // One load has to report all of these problems together, the empty entry and the ad manager's
    // list included, so the checks must not stop at the first.
    EXPECT_THAT(log, Contains(file + "MsgToShow: needs at least 4 status messages, has 3"));
    EXPECT_THAT(log, Contains(file + "farmingEnv: needs at least 5 environments, has 4"));
    EXPECT_THAT(log, Contains(file + "AllTractor: needs at least 6 vehicle slots, has 2"));
    EXPECT_THAT(log, Contains(file + "AllTractor: entry 1 is empty"));
    EXPECT_THAT(log, Contains("tests/fixtures/play/scenes/short.json: Ads: AdsManager.SkyboxesRandom: "
                              "needs at least 3 sky materials, has 2"));
}

} // namespace
} // namespace furrowdale::playtest
