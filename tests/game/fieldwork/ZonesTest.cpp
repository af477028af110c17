// The zones of a cultivation level: attach and detach with their buttons, the field gates, the
// scene-start set-up, the finish and the "AutoAttach" object.
#include "FieldTestWorld.h"

#include "engine/anim/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "game/scenery/RoataionScript.h"

namespace furrowdale::fieldtest {
namespace {

using namespace playtest::ui;

const std::string kArrow = "Vehicles/Tractor/Arrow";
const std::string kPivot = "Vehicles/Tractor/Pivot";
const std::string kImplement = "Vehicles/Tractor/Pivot/Implement";

// Angles come back between 0 and 360: a pivot raised by 5 degrees reads 355 rather than -5, and
// the lowered one reads 5.
float pivotPitch(FieldTestWorld& t) {
    return t.at(kPivot).transform().localEulerAngles().x;
}

// Entering and staying are two events here: moveTo brings the entry, which sets the flag, and
// stayAt brings the stay, which shows the button. The press then swaps the yard implement for the
// mounted one and moves the status on to the second message.
TEST(Attach, TheButtonShowsInTheZoneAndMountsTheImplement) {
    FieldTestWorld t;
    GameLogic& g = t.startLevel(2, "2");
    EXPECT_FALSE(t.shown(kAttach));
    t.moveTo(at::kAttachZone);
    EXPECT_TRUE(t.combiner().InAttachTriggerStayBool) << "entering sets the flag at once";
    EXPECT_FALSE(t.shown(kAttach)) << "the button waits for the stay";
    t.stayAt(at::kAttachZone);
    ASSERT_TRUE(t.shown(kAttach));

    ASSERT_TRUE(t.click(kAttach));
    combinerScript& k = t.combiner();
    EXPECT_TRUE(k.IsMachineAttached);
    EXPECT_TRUE(t.flags().eventbool[0]);
    EXPECT_FALSE(t.shown(kAttach));
    EXPECT_FALSE(t.shown(kDetach));
    EXPECT_FALSE(t.at("YardImplement").activeSelf());
    EXPECT_FALSE(t.at("cultivatorr").activeSelf());
    EXPECT_TRUE(t.at("fieldindication").activeSelf());
    EXPECT_TRUE(t.at(kImplement).activeSelf());
    // Counts on the contact box being the last of the boxes collected at the scene start; another
    // box collected after it would take its place in this check.
    EXPECT_TRUE(k.AllBox.back()->enabled()) << "the implement's contact box";
    EXPECT_EQ(t.text(kStatus), g.MsgToShow[1]);
    EXPECT_TRUE(t.at(kArrow).activeSelf());
}

// Calls the attach directly, past the hidden button, so it is the method's own guard that is
// tested.
TEST(Attach, OutsideTheZoneAndASecondPressDoNothing) {
    FieldTestWorld t;
    GameLogic& g = t.startLevel(2, "2");
    t.stayAt(at::kAttachZone);
    t.moveTo(at::kStart);
    EXPECT_FALSE(t.shown(kAttach)) << "leaving hides it";
    g.AttachToTractor();
    EXPECT_FALSE(t.combiner().IsMachineAttached);
    EXPECT_FALSE(t.flags().eventbool[0]);
    EXPECT_EQ(t.text(kStatus), g.MsgToShow[0]);

    t.attach();
    ASSERT_TRUE(t.combiner().IsMachineAttached);
    t.at(kImplement).setActive(false); // a second attach would show it again
    g.AttachToTractor();
    EXPECT_FALSE(t.at(kImplement).activeSelf()) << "the zone went away with the implement";
}

TEST(Attach, WhileMountedAnotherAttachZoneOffersNoButton) {
    FieldTestWorld t;
    t.startLevel(2, "2");
    t.attach();
    t.stayAt(at::kSpareAttachZone);
    t.stayAt(at::kSpareAttachZone);
    EXPECT_FALSE(t.shown(kAttach));
}

// The first call comes after the finish but outside the zone and must change nothing. The one from
// the button puts the tractor in place, swaps the implements back and switches on the finish.
TEST(Detach, OnlyInTheZoneAfterTheFinishAndOnlyOnce) {
    FieldTestWorld t;
    GameLogic& g = t.startLevel(2, "2");
    t.attach();
    t.workUntilFinished();
    t.combiner().DettahCultivatorFinInCombiner(); // not in the zone yet
    EXPECT_FALSE(t.flags().eventbool[2]);
    EXPECT_TRUE(t.combiner().IsMachineAttached);

    t.stayAt(at::kDetachZone);
    ASSERT_TRUE(t.shown(kDetach));
    ASSERT_TRUE(t.click(kDetach));
    combinerScript& k = t.combiner();
    EXPECT_TRUE(t.flags().eventbool[2]);
    EXPECT_TRUE(k.onceTimeDeattach);
    EXPECT_FALSE(t.shown(kDetach));
    EXPECT_EQ(t.tractor().transform().position(), at::kDetachSpot) << "placed at the detach place";
    EXPECT_FALSE(t.at(kImplement).activeSelf());
    EXPECT_FALSE(k.AllBox.back()->enabled());
    EXPECT_TRUE(t.at("YardImplement").activeSelf());
    EXPECT_TRUE(t.at("cultivatorr").activeSelf()) << "the yard implement stays in view";
    EXPECT_FALSE(t.at("cultivatorr").getComponent<furrow::BoxCollider>()->enabled());
    EXPECT_FALSE(t.at("cultivatorr/Ring").activeSelf());
    EXPECT_TRUE(t.at("cultivatorr/Post").activeSelf());
    EXPECT_TRUE(t.at("LastDes").activeSelf());
    EXPECT_TRUE(t.shown(kObjective));
    EXPECT_EQ(t.text(kStatus), g.MsgToShow[3]);
    EXPECT_FALSE(t.at("deattachyy").getComponent<furrow::BoxCollider>()->enabled());

    // Back into the zone: no second button, and a second press leaves nothing again.
    t.stayAt(at::kDetachZone);
    t.stayAt(at::kDetachZone);
    EXPECT_FALSE(t.shown(kDetach));
    // Moved off by hand, since a repeated detach would give itself away by putting the tractor
    // back at the detach spot.
    t.tractor().transform().setPosition(at::kStart);
    t.combiner().DettahCultivatorFinInCombiner();
    EXPECT_EQ(t.tractor().transform().position(), at::kStart);
}

// Follows one crossing after another: the entry gate works with the implement mounted, the two
// gates take turns being active, and the dust, trail and rotor run from the entry until the exit.
TEST(Gates, TheExitRaisesTheImplementAndTheEntryResumesTheWork) {
    FieldTestWorld t;
    t.startLevel(2, "2");
    t.moveTo(at::kEntryGate);
    EXPECT_TRUE(t.at("Gates/enter").activeSelf()) << "without the implement the entry gate stays";
    t.moveTo(at::kStart);

    t.attach();
    // The scene's start angle differs from the raised 355, so the later check can't pass on an
    // untouched pivot.
    EXPECT_NEAR(pivotPitch(t), 350.0f, 0.01f) << "as the scene starts it";
    t.moveTo(at::kEntryGate);
    EXPECT_FALSE(t.at("Gates/enter").activeSelf());
    EXPECT_TRUE(t.at("Gates/exit").activeSelf());
    EXPECT_FALSE(t.at(kArrow).activeSelf());
    EXPECT_FALSE(t.at("fieldindication").activeSelf());
    EXPECT_TRUE(t.at(kImplement + "/Dust").activeSelf());
    EXPECT_TRUE(t.at(kImplement + "/Trail").activeSelf());
    EXPECT_TRUE(t.at(kImplement + "/Trail").getComponent<furrow::TrailRenderer>()->enabled());
    EXPECT_TRUE(t.at(kImplement + "/Rotor").getComponent<RoataionScript>()->enabled());
    t.run(0.6f);
    EXPECT_NEAR(pivotPitch(t), 5.0f, 0.01f) << "lowered";
    // The second number is the end of the range and is left out: pieces 0 to 9 make 10, and the
    // later 10 and 11 bring the total to 12.
    t.workPieces(0, 10);

    t.moveTo(at::kExitGate);
    EXPECT_TRUE(t.at("Gates/enter").activeSelf());
    EXPECT_FALSE(t.at("Gates/exit").activeSelf());
    EXPECT_TRUE(t.at(kArrow).activeSelf());
    EXPECT_FALSE(t.at(kImplement + "/Dust").activeSelf());
    EXPECT_FALSE(t.at(kImplement + "/Trail").activeSelf());
    EXPECT_FALSE(t.at(kImplement + "/Rotor").getComponent<RoataionScript>()->enabled());
    t.run(0.6f);
    EXPECT_NEAR(pivotPitch(t), 355.0f, 0.01f) << "raised";
    EXPECT_EQ(t.combiner().counterOfProgress, 10) << "the progress is kept";

    t.moveTo(at::kEntryGate);
    t.run(0.6f);
    EXPECT_NEAR(pivotPitch(t), 5.0f, 0.01f);
    t.workPieces(10, 12);
    EXPECT_EQ(t.combiner().counterOfProgress, 12);
}

TEST(Gates, TheEntryGateClosesTheObjectivePanelThirtySecondsLater) {
    FieldTestWorld t;
    t.startLevel(2, "2");
    t.attach();
    // Opened by hand so the gate has a panel to close. The two runs bracket the 30 seconds: still
    // open after 29.5, closed after 30.5.
    t.at(kObjective).setActive(true);
    t.moveTo(at::kEntryGate);
    t.run(29.5f);
    EXPECT_TRUE(t.shown(kObjective));
    t.run(1.0f);
    EXPECT_FALSE(t.shown(kObjective));
}

// One scene start: the stored tutorial value before and after, and whether the arrow shows at
// once. In the rows below it does exactly when the value left is not 0.
struct TutorialPrefCase {
    const char* scene;
    int before;
    int after;
    bool arrowAtStart;
};

class SceneStartTutorialPref : public ::testing::TestWithParam<TutorialPrefCase> {};

TEST_P(SceneStartTutorialPref, LaterScenesCountTheGroundTutorialAsDone) {
    const TutorialPrefCase& c = GetParam();
    FieldTestWorld t;
    t.prefs().set(prefs::TutorialPref, c.before);
    // A scene name that is no number, such as "yard", makes atoi give 0 and is played as level 2.
    t.startLevel(std::atoi(c.scene) > 0 ? std::atoi(c.scene) : 2, c.scene);
    EXPECT_EQ(t.prefs().get(prefs::TutorialPref), c.after);
    EXPECT_EQ(t.at(kArrow).activeSelf(), c.arrowAtStart);
    t.run(0.3f);
    EXPECT_TRUE(t.at(kArrow).activeSelf()) << "shown 0.3 s after the start in every case";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneStartTutorialPref,
    ::testing::Values(TutorialPrefCase{"1", 0, 0, false}, TutorialPrefCase{"1", 1, 1, true},
                      TutorialPrefCase{"2", 0, 4, true}, TutorialPrefCase{"2", 7, 4, true},
                      TutorialPrefCase{"10", 1, 4, true}, TutorialPrefCase{"yard", 0, 0, false}),
    [](const auto& info) {
        // Test names must be unique, and the two rows for scene 1 differ in the value before:
        // Scene1From0 and Scene1From1.
        return std::string("Scene") + info.param.scene + "From" + std::to_string(info.param.before);
    });

TEST(SceneStart, ClearsTheClassWideFlagsAndTheProgressBar) {
    FieldTestWorld t;
    // Set before the level starts: these flags are shared by the class, so the scene start has to
    // clear what an earlier run left.
    t.flags().onceTime = true;
    t.flags().eventbool = {true, true, true, true};
    t.startLevel(2, "2");
    EXPECT_FALSE(t.flags().onceTime);
    // The extra parentheses keep the macro from splitting the argument at the comma in the type.
    EXPECT_EQ(t.flags().eventbool, (std::array<bool, 4>{}));
    EXPECT_FLOAT_EQ(t.fill("LevelUI/MainCanvas/Progress/Fill"), 0.0f);
    combinerScript& k = t.combiner();
    EXPECT_EQ(k.AllBox.size(), 2u) << "the box colliders of the vehicle's root";
    EXPECT_EQ(k.gamemangager.get(), &t.logic());
}

// Two behaviours report the same finish, so two events are logged, yet the coins go up once, from
// 30 to 130, and the cleared level from 2 to 3.
TEST(Finish, BothBehavioursClearTheLevelAndItPaysOnce) {
    FieldTestWorld t;
    t.prefs().set(prefs::clear, 2);
    t.prefs().set(prefs::coins, 30);
    t.startLevel(2, "2");
    t.at("LastDes").setActive(true);
    t.moveTo(at::kFinish);
    EXPECT_EQ(t.prefs().get(prefs::coins), 130);
    EXPECT_EQ(t.prefs().get(prefs::clear), 3);
    int completes = 0;
    for (const auto& e : t.events()) {
        completes += e == "D_004_LevelNumber2Complete";
    }
    EXPECT_EQ(completes, 2) << "each behaviour's call is logged";
    t.run(1.4f);
    EXPECT_TRUE(t.shown(kClear));
}

struct AutoAttachCase {
    int levelReal;
    bool panelCloses;
};

class AutoAttachLevels : public ::testing::TestWithParam<AutoAttachCase> {};

// The panel is opened first so that staying open means something. Level 9 divides by 3 and closes
// it, level 10 doesn't and leaves it.
TEST_P(AutoAttachLevels, GoesOnFirstContactAndClosesThePanelOnEveryThirdLevel) {
    const AutoAttachCase& c = GetParam();
    FieldTestWorld t;
    t.startLevel(c.levelReal, std::to_string(c.levelReal));
    t.at(kObjective).setActive(true);
    t.moveTo(at::kAutoAttach);
    t.run(0.02f);
    EXPECT_EQ(t.w.activeScene().findPath("AutoAttach"), nullptr);
    EXPECT_EQ(t.shown(kObjective), !c.panelCloses);
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoAttachLevels,
                         ::testing::Values(AutoAttachCase{9, true}, AutoAttachCase{10, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.levelReal); });

} // namespace
} // namespace furrowdale::fieldtest
