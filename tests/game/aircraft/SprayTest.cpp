// Spraying from the air: the marker zone switches the spray, sprayed pieces count at the level's
// rate plus half a percent, the field is finished at 90 %, the finish clears the level, and every
// collision adds to the damage gauge.
#include "SprayWorld.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/fieldwork/LookAtGuide.h"

namespace furrowdale::aircrafttest {
namespace {

using namespace playtest::ui;
const std::string kProgressFill = "LevelUI/MainCanvas/Progress/Fill";

// `level` selects the rate that GameLogic holds as MultiplyForPercentage. For level 4 a piece
// gives 2.88 with the half percent included, so 31 pieces make 89.28 and the 32nd makes 92.16.
struct RateCase {
    int level;
    float booster;
    int pieces; // the piece that brings (rate + booster + 0.5) x pieces to 90 or more
};
// Names the level and booster in GoogleTest's output for a failing case.
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << "level " << c.level << " booster " << c.booster;
}

class FieldFinishes : public ::testing::TestWithParam<RateCase> {};

TEST_P(FieldFinishes, OnThePieceThatBringsItToNinetyAndTheBarJumpsToFull) {
    const RateCase& c = GetParam();
    SprayWorld t;
    GameLogic& g = t.startLevel(c.level);
    // Set after startLevel, since the GameLogic that holds it comes from the scene loaded there.
    g.Booster = c.booster;
    t.enterMarker();
    // Stops one piece short, as `last` is not included. The checks below then see the field just
    // under 90 %, and the single move after them is the one that finishes it.
    t.sprayPieces(0, c.pieces - 1);
    HeliController& h = t.heli();
    EXPECT_FALSE(h.onceTime);
    EXPECT_LT(t.fill(kProgressFill), 0.9f);
    EXPECT_NEAR(h.PercentageProgress, (g.MultiplyForPercentage + c.booster + 0.5f) * (c.pieces - 1), 1e-3f);

    t.moveTo(at::piece(c.pieces - 1));
    EXPECT_TRUE(h.onceTime);
    EXPECT_TRUE(t.flags().fildworkdoneonheli);
    EXPECT_EQ(h.counterOfProgress, c.pieces);
    // The bar shows a full 1.0 although the sum is only a little over 90, for example 92.16 at
    // level 4.
    EXPECT_FLOAT_EQ(t.fill(kProgressFill), 1.0f);
    // A sprayed piece is switched off, so the count of active ones is what remains of the 64.
    EXPECT_EQ(t.activePieces(), kPieces - c.pieces);
    // The field looks sprayed, the spray is off, the finish is open and the arrow leads there.
    const auto* surface = h.filedRender.get();
    // An assertion that ends the test, because the next line goes through both pointers.
    ASSERT_TRUE(surface && surface->material.own);
    EXPECT_EQ(surface->material.own->mainTexture.name, "crop_rows");
    EXPECT_FALSE(h.IsStarted);
    EXPECT_TRUE(t.shown("Destination"));
    EXPECT_TRUE(h.LookAtScript->object().activeSelf());
    EXPECT_EQ(t.text(kStatus), g.MsgToShow[1]);
    EXPECT_TRUE(t.shown(kObjective));
}

INSTANTIATE_TEST_SUITE_P(Rates, FieldFinishes,
                         ::testing::Values(RateCase{4, 0, 32},     // 2.88 a piece
                                           RateCase{44, 0, 43},    // the slowest rate: 2.11
                                           RateCase{4, 1.12f, 23}, // 4.0 a piece: 92 on the 23rd
                                           RateCase{17, 0, 36}));  // 2.54 a piece: 88.9 on the 35th

TEST(Spraying, PiecesPassedWithTheSprayOffAreNotCountedAndStay) {
    SprayWorld t;
    t.startLevel(4);
    HeliController& h = t.heli();
    t.enterMarker();
    ASSERT_TRUE(h.IsStarted) << "over the marker the spray is on";
    ASSERT_TRUE(t.click(kSprayOff)) << "and the player may switch it off";
    EXPECT_FALSE(h.IsStarted);
    // The count is compared with this reading, so the test does not depend on whether entering the
    // marker already sprayed something.
    const int before = h.counterOfProgress;
    t.sprayPieces(1, 6);
    EXPECT_EQ(h.counterOfProgress, before);
    EXPECT_EQ(t.activePieces(), kPieces - before);

    ASSERT_TRUE(t.click(kSprayOn));
    EXPECT_TRUE(h.IsStarted);
    // Pieces 10 and 11 were not passed while the spray was off, so the drone enters both for the
    // first time.
    t.sprayPieces(10, 12);
    EXPECT_EQ(h.counterOfProgress, before + 2);
}

TEST(Spraying, LeavingTheMarkerBeforeTheFinishStopsTheSprayAfterItChangesNothing) {
    SprayWorld t;
    t.startLevel(4);
    HeliController& h = t.heli();
    furrow::Object& arrow = h.LookAtScript->object();
    auto* look = t.at(kMarker).getComponent<furrow::MeshRenderer>();
    t.enterMarker();
    EXPECT_TRUE(h.IsStarted);
    EXPECT_TRUE(h.fieldindication);
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_FALSE(look->enabled()) << "the marker hides while the drone is over it";
    EXPECT_TRUE(t.at(kSprayOff).activeSelf());

    t.moveTo(at::kPad);
    EXPECT_FALSE(h.IsStarted);
    EXPECT_TRUE(arrow.activeSelf());
    EXPECT_TRUE(look->enabled());
    EXPECT_TRUE(h.fieldindication) << "outside the drone tutorial it stays set";
    EXPECT_FALSE(t.at(kSprayOff).getComponent<furrow::Button>()->interactable);

    // Entering again switches the spray back on, which the 32 pieces need in order to count and
    // finish the field.
    t.enterMarker();
    t.sprayPieces(0, 32);
    ASSERT_TRUE(h.onceTime);
    t.moveTo(at::kPad);
    EXPECT_FALSE(h.IsStarted);
    EXPECT_TRUE(arrow.activeSelf());
    EXPECT_FALSE(look->enabled()) << "after the finish leaving the marker does not bring it back";
    // Piece 40 lies in the field and was not among the 32 sprayed, so it is the finished state
    // that keeps the spray off, not a lack of pieces.
    t.moveTo(at::piece(40));
    EXPECT_FALSE(h.IsStarted) << "nor does coming back switch the spray on";
}

TEST(Spraying, TheFinishOpensWithTheFieldAndClearsTheLevel) {
    SprayWorld t;
    // Stored before the level loads. The stored value equals the level played, so finishing it
    // must raise the value to 5, and the reward of 50 x 4 brings the 10 coins to 210.
    t.prefs().set(prefs::clear, 4);
    t.prefs().set(prefs::coins, 10);
    GameLogic& g = t.startLevel(4);
    EXPECT_FALSE(t.shown("Destination"));
    // Visits the finish too early. The drone then goes to the field and comes back, so the later
    // success is a new arrival and not a leftover contact.
    t.moveTo(at::kFinish);
    EXPECT_FALSE(g.onceTimeComp) << "closed until the field is sprayed";
    t.enterMarker();
    t.sprayPieces(0, 32);
    t.moveTo(at::kFinish);
    EXPECT_TRUE(g.onceTimeComp);
    EXPECT_EQ(t.prefs().get(prefs::coins), 10 + 50 * 4);
    EXPECT_EQ(t.prefs().get(prefs::clear), 5);
    t.run(1.4f);
    EXPECT_TRUE(t.shown(kClear));
}

TEST(Spraying, TheGuideWaitsAtTheFieldUntilItIsSprayed) {
    SprayWorld t;
    t.startLevel(4);
    LookAtGuide& guide = *t.heli().LookAtScript;
    EXPECT_EQ(guide.mode(), GuideMode::Aircraft);
    t.enterMarker();
    // 31 pieces make 89.28 %, the last state in which the guide must still point at the field.
    t.sprayPieces(0, 31);
    EXPECT_EQ(guide.index(), 0);
    // Sprayed: the arrow shows again inside the field's waypoint and moves on to the finish.
    t.sprayPieces(31, 32);
    // Gives the guide a few frames to notice the waypoint and move on.
    t.run(0.1f);
    EXPECT_EQ(guide.index(), 1);
    EXPECT_TRUE(t.shown("Route/1"));
}

// Knocks the rock against the drone: one collision enter per call.
void bump(SprayWorld& t, const std::string& what = "Rock") {
    furrow::Object& rock = t.at(what);
    // Placed relative to the drone's present position, so the knock works wherever the test has
    // moved it.
    rock.transform().setPosition(t.drone().transform().position() + furrow::Vec3{0, 0.45f, 1.2f});
    t.w.frame(t.frameSeconds);
    // Taken far away and stopped, then given a frame, so that the contact ends. Without this the
    // next call would continue the old contact and count no new collision.
    rock.transform().setPosition({40, 5, -40});
    rock.getComponent<furrow::Rigidbody>()->setVelocity({});
    t.w.frame(t.frameSeconds);
}

TEST(AircraftDamage, TheTwentiethCollisionOffersTheRepairOnceUntilPlayContinues) {
    SprayWorld t;
    GameLogic& g = t.startLevel(4);
    // Well clear of the field, whose pieces span only -10.5 to 10.5 in x, so that spraying does
    // not mix with the collisions.
    t.moveTo({60, 2, -60});
    for (int i = 0; i < 19; ++i) {
        bump(t);
    }
    // Each collision adds 0.05, so 19 of them give 0.95 and the next one fills the gauge.
    EXPECT_NEAR(t.fill(kDamage), 0.95f, 1e-5f);
    EXPECT_FALSE(t.shown(kRespawn));
    bump(t);
    EXPECT_TRUE(t.shown(kRespawn));
    EXPECT_EQ(t.prefs().get(prefs::RespawnPref), prefs::kRespawnWrecked);
    EXPECT_TRUE(t.flags().oncetime2);

    // Put away by other means: no second offer.
    t.at(kRespawn).setActive(false);
    // Hides the panel directly and not through BackToGame, so oncetime2 stays set and must hold
    // back the second offer.
    g.OnceBoolOfReswpawn = false;
    bump(t);
    EXPECT_FALSE(t.shown(kRespawn));

    // The continue re-arms it; being class-wide it would otherwise outlive the scene.
    g.OnceBoolOfReswpawn = true;
    g.BackToGame();
    EXPECT_FALSE(t.flags().oncetime2);
    // A full twenty again, enough to fill the gauge from empty.
    for (int i = 0; i < 20; ++i) {
        bump(t);
    }
    EXPECT_TRUE(t.shown(kRespawn));
}

TEST(AircraftDamage, AnObstacleThatIsHitStartsItsRoundAgain) {
    SprayWorld t;
    t.startLevel(4);
    t.moveTo({60, 2, -60});
    furrow::Object& obstacle = t.at("restrict");
    auto* anim = obstacle.getComponent<furrow::Animator>();
    // Lets the blade swing well past 1.5, so that a restart near 0 can be told from a swing that
    // just went on.
    t.run(2.0f);
    const float before = t.at("restrict/Blade").transform().localPosition().x;
    EXPECT_GT(before, 1.5f);
    bump(t, "restrict");
    EXPECT_TRUE(obstacle.activeSelf());
    EXPECT_TRUE(anim->enabled());
    // A local position, so moving the whole obstacle in bump does not affect it. The limit is 0.2
    // and not 0 because the new swing may already have advanced in the frames after the hit.
    EXPECT_LT(t.at("restrict/Blade").transform().localPosition().x, 0.2f) << "its swing began again";
    EXPECT_NEAR(t.fill(kDamage), 0.05f, 1e-5f);
}

} // namespace
} // namespace furrowdale::aircrafttest
