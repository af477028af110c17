// Field progress: which piece finishes the field at each rate, pieces that do not count, and what
// finishing the field changes.
#include "FieldTestWorld.h"

#include "engine/anim/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/fieldwork/FieldProgress.h"
#include "game/scenery/RoataionScript.h"

namespace furrowdale::fieldtest {
namespace {

using playtest::ui::kObjective;

// One row gives the scene to load, the level number stored before loading, the rate expected from
// that pair and the piece that ends the field. finishingPiece is a count starting at 1, while
// at::piece() numbers from 0, so the 40th piece is piece(39).
struct RateCase {
    const char* scene;
    int levelReal;
    float rate;
    int finishingPiece;
    float percentBefore; // after the piece before it
};

class FieldProgressTable : public ::testing::TestWithParam<RateCase> {};

// Checks both sides of the 95 % threshold. In the first row 39 pieces give 39 x 2.38 = 92.82,
// which is shown as it is; the 40th gives 95.2, and the combiner then reports a full 100.
TEST_P(FieldProgressTable, TheFinishingPieceAndTheOneBeforeIt) {
    const RateCase& c = GetParam();
    FieldTestWorld t;
    GameLogic& g = t.startLevel(c.levelReal, c.scene);
    ASSERT_FLOAT_EQ(g.MultiplyForPercentage, c.rate);
    t.attach();
    ASSERT_TRUE(t.combiner().IsMachineAttached);

    // The upper bound is exclusive: with finishingPiece 40 this drives onto pieces 0 to 38, which
    // makes 39.
    t.workPieces(0, c.finishingPiece - 1);
    combinerScript& k = t.combiner();
    EXPECT_EQ(k.counterOfProgress, c.finishingPiece - 1);
    EXPECT_FLOAT_EQ(k.PercentageProgress, c.percentBefore);
    EXPECT_LT(k.PercentageProgress, 95.0f);
    EXPECT_FALSE(t.flags().onceTime);
    EXPECT_FLOAT_EQ(t.fill("LevelUI/MainCanvas/Progress/Fill"), c.percentBefore / 100.0f);
    EXPECT_TRUE(t.at("Field/Pieces").activeSelf());

    t.moveTo(at::piece(c.finishingPiece - 1));
    EXPECT_EQ(k.counterOfProgress, c.finishingPiece);
    EXPECT_FLOAT_EQ(k.PercentageProgress, 100.0f);
    EXPECT_TRUE(t.flags().onceTime);
    EXPECT_TRUE(t.flags().eventbool[1]);
    EXPECT_FLOAT_EQ(t.fill("LevelUI/MainCanvas/Progress/Fill"), 1.0f);
    EXPECT_FALSE(t.at("Field/Pieces").activeSelf()) << "the remaining pieces go";
}

// The third row needs nearly the whole grid of 600: 558 x 0.17 = 94.86 is still short and 559 x
// 0.17 = 95.03 is enough. percentBefore is written as a float product so that it rounds as the
// level's own figure does.
INSTANTIATE_TEST_SUITE_P(Rates, FieldProgressTable,
                         ::testing::Values(RateCase{"2", 2, 2.38f, 40, 2.38f * 39},  // 95.2 % at the 40th
                                           RateCase{"2", 42, 1.61f, 60, 1.61f * 59}, // 94.99 % at the 59th
                                           RateCase{"8", 8, 0.17f, 559, 0.17f * 558}),
                         [](const auto& info) {
                             // Scene "2" occurs in two rows, so the level number is needed to keep
                             // the generated test names unique.
                             return "Level" + std::to_string(info.param.levelReal) + "Scene" +
                                    info.param.scene;
                         });

// The arguments are rate, booster and count. In the last check (2.0 + 0.5) x 10 gives 25; adding
// the booster after the multiplication would give 20.5.
TEST(FieldProgress, ThePercentageIsWorkedInSinglePrecision) {
    // The same products the level shows, piece by piece; 59 x 1.61 stays below 95.
    EXPECT_GE(field::percentage(2.38f, 0, 40), 95.0f);
    EXPECT_LT(field::percentage(2.38f, 0, 39), 95.0f);
    EXPECT_LT(field::percentage(1.61f, 0, 59), 95.0f);
    EXPECT_GE(field::percentage(0.17f, 0, 559), 95.0f);
    EXPECT_LT(field::percentage(0.17f, 0, 558), 95.0f);
    // The booster adds to the rate before the count multiplies it.
    EXPECT_FLOAT_EQ(field::percentage(2.0f, 0.5f, 10), 25.0f);
}

TEST(FieldProgress, APieceCountsOnceAndNothingCountsBeforeTheAttachOrAfterTheFinish) {
    FieldTestWorld t;
    t.startLevel(2, "2");
    // Before the attach: touched but neither counted nor taken away.
    t.workPieces(0, 5);
    EXPECT_EQ(t.combiner().counterOfProgress, 0);
    EXPECT_TRUE(t.at("Field/Pieces/Piece (0)").activeSelf());

    t.attach();
    // Driving back to the start between the two visits ends the contact, so the second visit would
    // be a new enter if the piece were still there.
    t.moveTo(at::piece(0));
    t.moveTo(at::kStart);
    t.moveTo(at::piece(0));
    EXPECT_EQ(t.combiner().counterOfProgress, 1) << "a piece touched twice counts once";
    EXPECT_FALSE(t.at("Field/Pieces/Piece (0)").activeSelf());

    // Piece 0 is already counted, so work resumes at piece 1. Pieces 1 to 39 bring the total to
    // 40, and the returned index, 40, is the first piece not yet driven onto.
    int next = t.workUntilFinished(1);
    ASSERT_TRUE(t.flags().onceTime);
    EXPECT_EQ(t.combiner().counterOfProgress, 40);
    t.workPieces(next, next + 10);
    EXPECT_EQ(t.combiner().counterOfProgress, 40) << "no progress after the finish";
    EXPECT_FLOAT_EQ(t.combiner().PercentageProgress, 100.0f);
}

// The detach zone is checked as closed first, and the entry gate is driven through before the
// work, so that the finish has a lowered implement to raise.
TEST(FieldProgress, FinishingTurnsTheFieldAndOpensTheDetachZone) {
    FieldTestWorld t;
    GameLogic& g = t.startLevel(2, "2");
    EXPECT_FALSE(t.at("deattachyy").activeSelf());
    t.attach();
    t.moveTo(at::kEntryGate);
    t.workUntilFinished();

    const auto* surface = t.at("Field/Surface").getComponent<furrow::MeshRenderer>();
    // The surface has a material of its own only once one is set, so this must hold before the
    // optional is dereferenced below.
    ASSERT_TRUE(surface->material.own.has_value());
    EXPECT_EQ(surface->material.own->mainTexture.name, "furrows");
    EXPECT_EQ(surface->material.own->textureScale, (furrow::Vec2{10, 10}));
    EXPECT_TRUE(t.at("deattachyy").activeSelf());
    EXPECT_TRUE(t.shown(kObjective));
    EXPECT_EQ(t.text(playtest::ui::kStatus), g.MsgToShow[2]);
    EXPECT_TRUE(t.at("Vehicles/Tractor/Arrow").activeSelf());
    EXPECT_FALSE(t.at("Vehicles/Tractor/Pivot/Implement/Dust").activeSelf());
    EXPECT_FALSE(t.at("Vehicles/Tractor/Pivot/Implement/Trail").activeSelf());
    EXPECT_FLOAT_EQ(
        t.at("Vehicles/Tractor/Pivot/Implement/Trail").getComponent<furrow::TrailRenderer>()->time, 0.1f);
    EXPECT_FALSE(t.at("Vehicles/Tractor/Pivot/Implement/Rotor").getComponent<RoataionScript>()->enabled());
    EXPECT_FALSE(t.at("Gates/enter").getComponent<furrow::BoxCollider>()->enabled())
        << "the entry gate no longer lowers the implement";
    // Raised over half a second.
    t.run(0.6f);
    // Euler angles are read back in the range 0 to 360, so 355 means 5 degrees below zero.
    EXPECT_NEAR(t.at("Vehicles/Tractor/Pivot").transform().localEulerAngles().x, 355.0f, 0.01f);
    // The objective panel closes 10.5 s after the finish.
    t.run(10.0f);
    // 0.6 s and 10.0 s have passed since the finish, 10.6 s in total, just beyond the closing
    // time.
    EXPECT_FALSE(t.shown(kObjective));
}

} // namespace
} // namespace furrowdale::fieldtest
