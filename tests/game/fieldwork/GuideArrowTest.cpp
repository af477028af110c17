// The guidance arrow: its route with stop points, hidden, in transport mode, at the end of the
// route, and its turn towards the target.
#include "FieldTestWorld.h"

namespace furrowdale::fieldtest {
namespace {

const std::string kArrow = "Vehicles/Tractor/Arrow";

// Starts each test from the same point: level 2 loaded, the arrow visible and no waypoint touched
// yet.
struct GuideRun {
    FieldTestWorld t;
    GuideRun() {
        t.startLevel(2, "2");
        t.run(0.3f); // the arrow is shown
    }
    LookAtGuide& arrow() { return t.arrow(); }
    // A touch lasts two physics steps, so the waypoint gets an enter and then a stay. Touching the
    // same waypoint again adds stays without a new enter, which is how a waiting arrow notices
    // that its stage has been set.
    void touch(int waypoint) { t.stayAt(at::waypoint(waypoint)); }
    std::string target() { return arrow().RealTarget ? arrow().RealTarget->name() : "none"; }
    bool waypointShown(int i) { return t.at("Route/" + std::to_string(i)).activeSelf(); }
};

// Stop points are waypoints 0, 2, 4 and 6, released by stages 0, 1, 2 and 3 in that order.
// Waypoints 1, 3 and 5 let the arrow pass without a stage. Stage 3 stays false here, so the arrow
// remains at waypoint 6.
TEST(GuideArrow, WaitsAtEachStopPointForItsStage) {
    GuideRun r;
    // This must be a reference: the arrow reads the world's flags, and a copy would leave it
    // waiting.
    auto& stage = r.t.flags().eventbool;
    EXPECT_EQ(r.target(), "0");

    r.touch(0);
    EXPECT_EQ(r.arrow().index(), 0) << "stop point 0 waits for the attach";
    stage[0] = true;
    r.touch(0);
    EXPECT_EQ(r.arrow().index(), 1);
    EXPECT_EQ(r.target(), "1");
    EXPECT_TRUE(r.waypointShown(1));
    EXPECT_FALSE(r.waypointShown(0));

    r.touch(1);
    EXPECT_EQ(r.target(), "2");
    r.touch(2);
    EXPECT_EQ(r.arrow().index(), 2) << "stop point 2 waits for the field";
    stage[1] = true;
    r.touch(2);
    r.touch(3);
    EXPECT_EQ(r.target(), "4");
    r.touch(4);
    EXPECT_EQ(r.arrow().index(), 4) << "stop point 4 waits for the detach";
    stage[2] = true;
    r.touch(4);
    r.touch(5);
    EXPECT_EQ(r.target(), "6");
    for (int i = 0; i < 3; ++i) {
        r.touch(6);
    }
    EXPECT_EQ(r.arrow().index(), 6) << "stop point 6 waits for good";
    EXPECT_TRUE(r.waypointShown(6));
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(r.waypointShown(i)) << i;
    }
}

TEST(GuideArrow, AHiddenArrowDoesNotMoveOn) {
    GuideRun r;
    // Stage 0 is set beforehand, so being hidden is the one thing that can hold the arrow at
    // waypoint 0.
    r.t.flags().eventbool[0] = true;
    r.t.at(kArrow).setActive(false);
    r.touch(0);
    r.touch(0);
    EXPECT_EQ(r.arrow().index(), 0);
    r.t.at(kArrow).setActive(true);
    r.touch(0);
    EXPECT_EQ(r.arrow().index(), 1);
}

TEST(GuideArrow, TransportModeNeverWaitsAndSetsTheFieldStages) {
    GuideRun r;
    r.arrow().transportlevel = true;
    EXPECT_EQ(r.arrow().mode(), GuideMode::Transport);
    r.t.stayAt({-30, 0.5f, -40}); // any zone at all: a tree
    // The fourth stage stays false; one contact away from the route is enough to set the other
    // three.
    EXPECT_EQ(r.t.flags().eventbool, (std::array<bool, 4>{true, true, true, false}));
    EXPECT_TRUE(r.arrow().MovetoNext);
    for (int i = 0; i < 6; ++i) {
        r.touch(i);
        EXPECT_EQ(r.arrow().index(), i + 1) << "waypoint " << i;
    }
}

TEST(GuideArrow, TheLastWaypointKeepsTheIndex) {
    GuideRun r;
    // With the four stages set no stop point holds the arrow, so six touches take it from 0 to 6.
    // There is no waypoint 7, so the last touch hides waypoint 6 while the index and target still
    // refer to it.
    r.t.flags().eventbool = {true, true, true, true};
    for (int i = 0; i <= 5; ++i) {
        r.touch(i);
    }
    ASSERT_EQ(r.arrow().index(), 6);
    r.touch(6);
    EXPECT_EQ(r.arrow().index(), 6);
    EXPECT_EQ(r.target(), "6");
    EXPECT_FALSE(r.waypointShown(6)) << "touched, it goes";
}

TEST(GuideArrow, TurnsToFaceItsTarget) {
    GuideRun r;
    r.t.run(6.0f);
    const furrow::Transform& arrow = r.t.at(kArrow).transform();
    const furrow::Vec3 toTarget =
        furrow::normalize(r.arrow().RealTarget->transform().position() - arrow.position());
    // Both vectors have unit length, so the dot product is the cosine of the angle between them;
    // 0.999 allows about 2.6 degrees.
    EXPECT_GT(furrow::dot(arrow.forward(), toTarget), 0.999f);
}

// The second flag wins over the first, and the first over the third; with none set the mode is
// Cultivation. A waypoint name yields an index when the whole name is a number, so a name that
// merely ends in one gives nothing.
TEST(GuideArrow, ModesFollowTheFlagsInOrder) {
    EXPECT_EQ(guideModeOf(false, false, false), GuideMode::Cultivation);
    EXPECT_EQ(guideModeOf(false, false, true), GuideMode::Transport);
    EXPECT_EQ(guideModeOf(false, true, true), GuideMode::Harvest);
    EXPECT_EQ(guideModeOf(true, false, true), GuideMode::Aircraft);
    EXPECT_EQ(guideModeOf(true, true, false), GuideMode::Harvest);
    EXPECT_EQ(waypointIndex("12"), 12);
    EXPECT_EQ(waypointIndex("Waypoint 3"), std::nullopt);
    EXPECT_EQ(waypointIndex(""), std::nullopt);
}

} // namespace
} // namespace furrowdale::fieldtest

namespace furrowdale::fieldtest {
namespace {

TEST(GuideArrow, ARouteThatBreaksItsRulesIsReportedWhenTheSceneLoads) {
    FieldTestWorld t;
    t.fieldScenes->file = "badroute";
    // Empties the log, so that the lines collected below come from this load alone.
    t.w.log().takeNew();
    t.w.loadScene("badroute");
    t.w.frame(t.frameSeconds);
    EXPECT_NE(t.w.activeSceneName(), "badroute");
    std::string all;
    for (const auto& line : t.w.log().takeNew()) {
        all += line + "\n";
    }
    // Waypoint 1 breaks two rules and the stop points a third. The three messages must come from
    // the same load, so the check may not end at the first broken rule.
    EXPECT_NE(all.find("LookAtGuide.toStopPoint: this route's mode needs 4 stop points, has 2"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("waypoint 1 ('Second') is tagged 'Untagged', not 'target'"), std::string::npos) << all;
    EXPECT_NE(all.find("waypoint 1 ('Second') must be named by its index, \"1\""), std::string::npos) << all;
}

} // namespace
} // namespace furrowdale::fieldtest
