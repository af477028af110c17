// The harvester: stalks counted towards the harvest with a bale every 80, the finish once, the
// grain drop into the truck with its 5-s stand, the bale's material by level, the spout, the zones
// and collision damage; and the guidance arrow in its harvest mode.
#include "HarvestTestWorld.h"

#include "engine/anim/Animator.h"
#include "engine/anim/MotionSystem.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace furrowdale::fieldtest {
namespace {

using namespace playtest::ui;
using harvest::kDropButton;

// finishingStalk counts cuts, starting at 1. The bales are those dropped up to and including that
// cut, one for each full 80.
struct HarvestCase {
    const char* scene;
    int levelReal;
    float rate;
    int finishingStalk;
    int bales; // left by then
};

class HarvestProgressTable : public ::testing::TestWithParam<HarvestCase> {};

// Count2 is the running total behind the percentage, while Count starts again after each bale. At
// level 8 the finish comes at 559 cuts: six bales take 480, so Count ends at 79, one cut short of
// a seventh bale.
TEST_P(HarvestProgressTable, TheFinishingStalkTheOneBeforeItAndTheBalesLeftOnTheWay) {
    const HarvestCase& c = GetParam();
    HarvestTestWorld t;
    GameLogic& g = t.startLevel(c.levelReal, c.scene);
    ASSERT_FLOAT_EQ(g.MultiplyForPercentage, c.rate);
    HarvesterTest& h = t.harvest();

    t.cut(c.finishingStalk - 1);
    EXPECT_EQ(h.Count2, c.finishingStalk - 1);
    EXPECT_FLOAT_EQ(h.PercentageProgress, c.rate * static_cast<float>(c.finishingStalk - 1));
    EXPECT_LT(h.PercentageProgress, 95.0f);
    EXPECT_FALSE(h.onceTime);
    EXPECT_FALSE(t.shown(kDropButton));
    EXPECT_FLOAT_EQ(t.fill("LevelUI/MainCanvas/Progress/Fill"), h.PercentageProgress / 100.0f);

    t.cut(1);
    EXPECT_EQ(h.Count2, c.finishingStalk);
    // Unlike the field's percentage, the stored value is only required to have reached 95 here; it
    // is the bar that must read full.
    EXPECT_GE(h.PercentageProgress, 95.0f);
    EXPECT_TRUE(h.onceTime);
    EXPECT_TRUE(t.harvestFlags().eventbool[0]);
    EXPECT_FLOAT_EQ(t.fill("LevelUI/MainCanvas/Progress/Fill"), 1.0f);
    EXPECT_TRUE(t.shown(kDropButton));
    EXPECT_TRUE(t.shown(kObjective));
    EXPECT_EQ(t.text(kStatus), "Harvest done");
    EXPECT_TRUE(t.shown("Vehicles/Harvester/Arrow"));
    EXPECT_EQ(t.bales(), c.bales);
    EXPECT_EQ(h.Count, c.finishingStalk - c.bales * HarvesterTest::kStalksPerBale);
    // Every crop goes, also the stalk never touched.
    for (const char* stalk : {"Stalks/Stalk A", "Stalks/Stalk B", "MoreStalks/Stalk C"}) {
        // The parents are switched off rather than each stalk, so activeSelf() could still be
        // true; activeInHierarchy() takes the parents into account.
        EXPECT_FALSE(t.at(stalk).activeInHierarchy()) << stalk;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, HarvestProgressTable,
                         ::testing::Values(HarvestCase{"2", 2, 2.38f, 40, 0}, // 95.2 %, before any bale
                                           HarvestCase{"2", 42, 1.61f, 60, 0},
                                           HarvestCase{"8", 8, 0.17f, 559, 6}), // bales at 80 .. 480
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.levelReal) + "Scene" +
                                    info.param.scene;
                         });

// Field pieces vanish when counted, but a cut stalk stays and can be entered again. At 0.17 a cut,
// two entries on one stalk give 0.34.
TEST(Harvest, AStalkTouchedTwiceCountsTwiceAndFallsWhenCut) {
    HarvestTestWorld t;
    t.startLevel(8, "8");
    auto* fall = t.at("Stalks/Stalk A").getComponent<furrow::Animator>();
    ASSERT_FALSE(fall->enabled());
    t.driveTo(harvest::kStalkA);
    EXPECT_TRUE(fall->enabled());
    EXPECT_TRUE(t.at("Stalks/Stalk A").activeSelf()) << "a cut stalk stays";
    t.run(0.6f);
    // 280 is 80 degrees below zero in the 0 to 360 range: the stem has tipped nearly flat.
    EXPECT_NEAR(t.at("Stalks/Stalk A/Stem").transform().localEulerAngles().x, 280.0f, 0.5f) << "it lies down";

    // The harvester must leave the stalk first, since counting happens on entering it, not on
    // staying in it.
    t.driveTo(harvest::kBetweenStalks);
    t.driveTo(harvest::kStalkA);
    EXPECT_EQ(t.harvest().Count2, 2);
    EXPECT_EQ(t.harvest().Count, 2);
    EXPECT_FLOAT_EQ(t.harvest().PercentageProgress, 0.34f);
}

TEST(Harvest, StandingStalksAreNotAdvancedEachFrameOnlyTheOnesFalling) {
    HarvestTestWorld t;
    t.startLevel(8, "8");
    t.driveTo(harvest::kStart);
    auto* motion = t.w.find<furrow::MotionSystem>();
    ASSERT_NE(motion, nullptr);
    // Taken at the start position, outside the field area, where the reel is still off. Driving to
    // stalk A then starts two animators, the reel's and that stalk's; a larger rise would mean
    // that standing stalks are advanced too.
    const std::size_t before = motion->liveCount();
    t.driveTo(harvest::kStalkA);
    EXPECT_EQ(motion->liveCount(), before + 2) << "the reel and the one stalk cut";
}

// The button and panel that the finish shows are hidden by hand, so either one reappearing would
// reveal a second finish. The stalks staying visible after cut 41 shows the same, because a finish
// would clear them again.
TEST(Harvest, TheFinishRunsOnce) {
    HarvestTestWorld t;
    t.startLevel(2, "2");
    ASSERT_EQ(t.cutUntilFinished(), 40);
    t.at(kDropButton).setActive(false);
    t.at(kObjective).setActive(false);

    // A crop brought back and cut again counts, but the harvest does not finish again.
    t.at("Stalks").setActive(true);
    t.driveTo(harvest::kBetweenStalks);
    t.driveTo(harvest::kStalkA);
    EXPECT_EQ(t.harvest().Count2, 41);
    EXPECT_FALSE(t.shown(kDropButton));
    EXPECT_FALSE(t.shown(kObjective));
    EXPECT_TRUE(t.at("Stalks/Stalk A").activeInHierarchy());
}

// A drop needs both a finished harvest and the spout in the truck's zone. The first half supplies
// the zone without the harvest, the second the harvest without the zone, and each must be refused
// with the same message.
TEST(Harvest, TheDropIsRefusedBeforeTheHarvestAndAwayFromTheTruck) {
    HarvestTestWorld t;
    t.startLevel(2, "2");
    furrow::Rigidbody& body = *t.harvester().getComponent<furrow::Rigidbody>();

    // At the truck, the corn still standing.
    t.driveTo(harvest::kAtTruck);
    EXPECT_TRUE(t.harvestFlags().InTiggerOfDropSeed);
    t.at(kObjective).setActive(false);
    // Called directly, because the drop button is not shown until the harvest is finished.
    t.harvest().StartDropiing();
    EXPECT_EQ(t.text(kStatus), "Not over the truck");
    EXPECT_TRUE(t.shown(kObjective));
    EXPECT_FALSE(t.harvestFlags().eventbool[1]);

    // Harvested, with the spout just out of the truck's zone.
    t.cutUntilFinished();
    // Entering the zone before moving beside the truck sets the flag first, so the check below
    // proves that leaving clears it, not merely that it was never set.
    t.driveTo(harvest::kAtTruck);
    t.driveTo(harvest::kBesideTruck);
    EXPECT_FALSE(t.harvestFlags().InTiggerOfDropSeed);
    t.at(kObjective).setActive(false);
    ASSERT_TRUE(t.click(kDropButton));
    EXPECT_EQ(t.text(kStatus), "Not over the truck");
    EXPECT_TRUE(t.shown(kObjective));
    EXPECT_FALSE(t.harvestFlags().eventbool[1]);
    // A refused drop must not hold the harvester, or the player could not drive on to the truck.
    EXPECT_EQ(body.constraints(), furrow::FreezeNone);
    EXPECT_FALSE(t.shown("Truck/Heap"));
    EXPECT_TRUE(t.shown(kDropButton)) << "it can be pressed again";
}

// The two runs bracket the five seconds: at 4.9 s the harvester is still held, at 5.1 s it is
// free. LastDes stays hidden until then, so the level cannot be finished before the grain is in
// the truck.
TEST(Harvest, TheDropPoursForFiveSecondsWithTheHarvesterHeldThenShowsTheFinish) {
    HarvestTestWorld t;
    GameLogic& g = t.startLevel(2, "2");
    furrow::Rigidbody& body = *t.harvester().getComponent<furrow::Rigidbody>();
    t.cutUntilFinished();
    t.driveTo(harvest::kAtTruck);
    ASSERT_TRUE(t.click(kDropButton));

    EXPECT_TRUE(t.harvestFlags().eventbool[1]);
    EXPECT_FALSE(t.shown(kMain));
    EXPECT_TRUE(t.shown("Vehicles/Harvester/SpoutEnd/Spout/Grain"));
    EXPECT_EQ(body.constraints(), furrow::FreezePosition) << "it stands; it may still turn";
    EXPECT_FALSE(t.shown("Vehicles/Harvester/Arrow"));
    EXPECT_TRUE(t.shown("Truck/Heap"));
    EXPECT_FALSE(t.shown("LastDes"));

    t.run(4.9f);
    EXPECT_EQ(body.constraints(), furrow::FreezePosition);
    t.run(0.2f);
    EXPECT_EQ(body.constraints(), furrow::FreezeNone);
    EXPECT_TRUE(t.shown(kMain));
    EXPECT_FALSE(t.shown("Vehicles/Harvester/SpoutEnd/Spout/Grain"));
    EXPECT_TRUE(t.shown("Vehicles/Harvester/Arrow"));
    EXPECT_FALSE(t.shown(kDropButton));
    EXPECT_TRUE(t.shown(kObjective));
    EXPECT_EQ(t.text(kStatus), "Grain dropped");
    EXPECT_TRUE(t.shown("LastDes"));
    EXPECT_TRUE(t.shown("Truck/Heap")) << "the grain stays in the truck";

    // The objective panel closes 10.5 s after the pour ends; the finish clears the level.
    t.run(10.3f);
    // 10.3 s after the check at 5.1 s is 15.4 s from the press, just short of 5 + 10.5 = 15.5; the
    // next 0.4 s passes it.
    EXPECT_TRUE(t.shown(kObjective));
    t.run(0.4f);
    EXPECT_FALSE(t.shown(kObjective));
    t.driveTo(harvest::kFinish);
    EXPECT_TRUE(g.onceTimeComp);
}

// The presses come at 0 s and 2 s, and each runs its own timer, so the endings fall at 5 s and 7
// s. The first ending frees the harvester although the second cycle is still running.
TEST(Harvest, ASecondPressWhilePouringRunsAnotherFiveSecondCycle) {
    HarvestTestWorld t;
    GameLogic& g = t.startLevel(2, "2");
    furrow::Rigidbody& body = *t.harvester().getComponent<furrow::Rigidbody>();
    t.cutUntilFinished();
    t.driveTo(harvest::kAtTruck);
    t.harvest().StartDropiing();
    t.run(2.0f);
    t.harvest().StartDropiing();

    // The first cycle still ends 5 s after the first press ...
    t.run(3.1f);
    EXPECT_EQ(body.constraints(), furrow::FreezeNone);
    EXPECT_EQ(t.text(kStatus), "Grain dropped");
    // ... and the second 5 s after the second.
    g.GameState->setText("");
    // The status text was just emptied, so its return marks the second ending: at 6.7 s it is
    // still blank, at 7.1 s it is back.
    t.run(1.6f);
    EXPECT_EQ(t.text(kStatus), "");
    t.run(0.4f);
    EXPECT_EQ(t.text(kStatus), "Grain dropped");
}

struct BaleCase {
    int levelReal;
    const char* material;
};
class BaleMaterialTable : public ::testing::TestWithParam<BaleCase> {};

// The material is already chosen when the scene starts, before any bale is left, and the bale
// dropped after 80 cuts must carry the same one.
TEST_P(BaleMaterialTable, TheBaleTakesTheOtherMaterialOutsideLevelsTwentyOneToThirty) {
    HarvestTestWorld t;
    t.startLevel(GetParam().levelReal, "8");
    const auto* look = t.at("Bale").getComponent<furrow::MeshRenderer>();
    EXPECT_EQ(look->material.name.name, GetParam().material);
    t.cut(80);
    ASSERT_EQ(t.bales(), 1);
    // Searches the scene's roots for active objects named "Bale", so an inactive one of that name
    // is passed over.
    for (const auto& root : t.w.activeScene().roots()) {
        if (root->name() == "Bale" && root->activeSelf()) {
            EXPECT_EQ(root->getComponent<furrow::MeshRenderer>()->material.name.name, GetParam().material);
            // Left where the harvester's bale point is, turned as the harvester is.
            EXPECT_NEAR(root->transform().position().z, harvest::kStalkA.z - 4, 1e-4f);
        }
    }
}

// The rows sit on the edges of the range: 20 and 21 differ, and 30 still belongs with 21.
INSTANTIATE_TEST_SUITE_P(Levels, BaleMaterialTable,
                         ::testing::Values(BaleCase{5, "yellow"}, BaleCase{20, "yellow"},
                                           BaleCase{21, "brown"}, BaleCase{25, "brown"},
                                           BaleCase{30, "brown"}, BaleCase{35, "yellow"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.levelReal); });

// Level 0 lies outside 21 to 30 as well, yet does not take the other material, so the rule also
// needs a level of at least 1.
TEST(Harvest, BaleMaterialRuleByLevel) {
    EXPECT_FALSE(baleTakesOtherMaterial(0)) << "no level stored";
    EXPECT_TRUE(baleTakesOtherMaterial(1));
    EXPECT_TRUE(baleTakesOtherMaterial(20));
    EXPECT_FALSE(baleTakesOtherMaterial(21));
    EXPECT_FALSE(baleTakesOtherMaterial(30));
    EXPECT_TRUE(baleTakesOtherMaterial(31));
    EXPECT_TRUE(baleTakesOtherMaterial(50));
}

TEST(Harvest, TheReelTurnsOnlyInsideTheFieldAreaAndTheArrowHidesThere) {
    HarvestTestWorld t;
    t.startLevel(8, "8");
    auto* reel = t.at("Vehicles/Harvester/Reel").getComponent<furrow::Animator>();
    ASSERT_FALSE(reel->enabled());
    // This spot is inside the field area but touches no stalk, so the reel responds to the area
    // and not to a cut.
    t.driveTo(harvest::kBetweenStalks);
    EXPECT_TRUE(reel->enabled());
    EXPECT_FALSE(t.shown("Vehicles/Harvester/Arrow"));
    t.driveTo(harvest::kStart);
    EXPECT_FALSE(reel->enabled());
}

// Before the finish, entering hides the marker and the arrow and leaving brings both back.
// Afterwards entering hides just the marker, and leaving does not restore it.
TEST(Harvest, TheFieldMarkerHidesWhileDrivenThroughUntilTheHarvestIsDone) {
    HarvestTestWorld t;
    t.startLevel(8, "8");
    auto* marker = t.at("fieldindication").getComponent<furrow::MeshRenderer>();
    t.driveTo(harvest::kMarker);
    EXPECT_FALSE(marker->enabled());
    EXPECT_FALSE(t.shown("Vehicles/Harvester/Arrow"));
    t.driveTo(harvest::kStart);
    EXPECT_TRUE(marker->enabled());
    EXPECT_TRUE(t.shown("Vehicles/Harvester/Arrow"));

    // Set directly, which spares the 559 cuts that level 8 would need.
    t.harvest().onceTime = true;
    t.driveTo(harvest::kMarker);
    EXPECT_TRUE(t.shown("Vehicles/Harvester/Arrow")) << "a finished harvest keeps the arrow";
    t.driveTo(harvest::kStart);
    EXPECT_FALSE(marker->enabled()) << "and the marker stays dark";
}

TEST(Harvest, TheSpoutLogsEachFrameAndFollowsItsParent) {
    HarvestTestWorld t;
    t.startLevel(8, "8");
    furrow::Object& spout = t.at("Vehicles/Harvester/SpoutEnd/Spout");
    EXPECT_NEAR(spout.getComponent<ScriptForDropping>()->Initialpos.x, -4.0f, 1e-4f);
    // Clears earlier lines, so the count of one below covers a single drive. The text is compared
    // whole, including its spaces.
    t.w.log().takeNew();
    t.driveTo(harvest::kStart);
    auto lines = t.w.log().takeNew();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " HarvesterTest.     InTiggerOfDropSeedFalse"), 1);

    t.driveTo(harvest::kAtTruck);
    lines = t.w.log().takeNew();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " HarvesterTest.     InTiggerOfDropSeedTrue"), 1);
    // Moved off its place: the next frame puts it back on its parent.
    spout.transform().setLocalPosition({1, 2, 3});
    t.w.frame(t.frameSeconds);
    // World positions are compared, so a distance near zero means the spout sits exactly on its
    // parent, wherever the harvester stands.
    const furrow::Vec3 d =
        spout.transform().position() - t.at("Vehicles/Harvester/SpoutEnd").transform().position();
    EXPECT_LT(furrow::length(d), 1e-4f);
}

TEST(Harvest, TheFinishTriggerClearsTheLevel) {
    HarvestTestWorld t;
    GameLogic& g = t.startLevel(8, "8");
    // LastDes normally appears after the grain drop; showing it by hand tests the trigger without
    // a harvest.
    t.at("LastDes").setActive(true);
    t.driveTo(harvest::kFinish);
    EXPECT_TRUE(g.onceTimeComp);
}

// Knocks the rock against the harvester: one collision enter per call.
void bump(HarvestTestWorld& t) {
    furrow::Object& rock = t.at("Rock");
    rock.transform().setPosition(t.harvester().transform().position() + furrow::Vec3{0, 3, 0.6f});
    t.w.frame(t.frameSeconds);
    rock.transform().setPosition({30, 3, -40});
    // The collision may have given the rock speed; without this it could drift back and add an
    // enter of its own.
    rock.getComponent<furrow::Rigidbody>()->setVelocity({});
    // A frame with the rock away ends the contact, so the next call makes a new enter instead of
    // prolonging the old one.
    t.w.frame(t.frameSeconds);
}

// The spent offer is kept in flags that outlive the scene. Twenty more collisions after a reload
// therefore bring no panel, while after BackToGame() the same number does.
TEST(Harvest, CollisionDamageOffersTheRespawnOnceAndOnlyAContinueReArmsIt) {
    HarvestTestWorld t;
    t.startLevel(8, "8");
    for (int i = 0; i < 20; ++i) {
        bump(t);
    }
    EXPECT_TRUE(t.shown(kRespawn));
    EXPECT_EQ(t.prefs().get(prefs::RespawnPref), prefs::kRespawnWrecked);
    EXPECT_TRUE(t.harvestFlags().oncetime2);

    // A restart keeps the offer spent ...
    t.load("8");
    for (int i = 0; i < 20; ++i) {
        bump(t);
    }
    EXPECT_FALSE(t.shown(kRespawn));
    EXPECT_TRUE(t.harvestFlags().oncetime2);
    // ... a continue re-arms it.
    t.prefs().set(prefs::RespawnPref, prefs::kRespawnWrecked);
    t.logic().BackToGame();
    EXPECT_FALSE(t.harvestFlags().oncetime2);
    for (int i = 0; i < 20; ++i) {
        bump(t);
    }
    EXPECT_TRUE(t.shown(kRespawn));
}

// In harvest mode waypoint 0 lets the arrow pass, waypoint 1 waits for flag 0 and waypoint 2 for
// flag 1.
TEST(GuideArrowHarvest, WaitsForTheHarvestThenForTheDrop) {
    HarvestTestWorld t;
    t.startLevel(8, "8");
    LookAtGuide& arrow = *t.at("Vehicles/Harvester/Arrow").getComponent<LookAtGuide>();
    ASSERT_EQ(arrow.mode(), GuideMode::Harvest);
    auto stay = [&](int wp) {
        t.driveTo(harvest::waypoint(wp));
        t.w.frame(t.frameSeconds);
    };
    stay(0);
    EXPECT_EQ(arrow.index(), 1);
    stay(1);
    EXPECT_EQ(arrow.index(), 1) << "until the harvest is finished";
    t.harvestFlags().eventbool[0] = true;
    // One frame without moving is enough: the arrow is still inside the waypoint, and the next
    // stay sees the flag.
    t.w.frame(t.frameSeconds);
    EXPECT_EQ(arrow.index(), 2);
    stay(2);
    EXPECT_EQ(arrow.index(), 2) << "until the grain pours";
    t.harvestFlags().eventbool[1] = true;
    t.w.frame(t.frameSeconds);
    EXPECT_EQ(arrow.index(), 3);
    EXPECT_FALSE(t.at("Route/2").activeSelf());
    EXPECT_TRUE(t.at("Route/3").activeSelf());
}

TEST(Harvest, TheSceneStartClearsTheStagesButNotTheDamageFlag) {
    HarvestTestWorld t;
    auto& f = t.harvestFlags();
    // Set before the first scene is loaded, as if left over from an earlier run, so the values
    // below show what the start itself resets.
    f.eventbool = {true, true, true};
    f.InTiggerOfDropSeed = true;
    f.oncetime2 = true;
    t.startLevel(8, "8");
    EXPECT_EQ(f.eventbool, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(f.InTiggerOfDropSeed);
    EXPECT_TRUE(f.oncetime2);
    EXPECT_FALSE(t.harvest().onceTime);
}

} // namespace
} // namespace furrowdale::fieldtest
