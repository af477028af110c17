// The small field-work helpers: the field-plane row, following the tractor and the fixed-text
// status behaviour.
#include "FieldTestWorld.h"

#include "game/fieldwork/WithtractorTransfom.h"
#include "game/fieldwork/instantiateplane.h"
#include "game/fieldwork/playerCOlliderCheck.h"

namespace furrowdale::fieldtest {
namespace {

// Gathers the z of the root objects with this name, in root order, and checks their rotation, x
// and y on the way. The template shares the name with its copies and is told apart by standing at
// z 0, so a copy that landed there would go uncounted and show as a missing entry.
std::vector<float> copiesAlongZ(furrow::World& w, const std::string& name) {
    std::vector<float> z;
    for (const auto& root : w.activeScene().roots()) {
        if (root->name() == name && root->getComponent<instantiateplane>() == nullptr &&
            root->transform().position().z != 0) {
            z.push_back(root->transform().position().z);
            // The template is turned 45 degrees, so an unturned copy shows that its rotation is
            // not taken over; x 4 and y 1 are the tool's own.
            EXPECT_EQ(root->transform().rotation(), furrow::Quat::identity());
            EXPECT_EQ(root->transform().position().x, 4.0f);
            EXPECT_EQ(root->transform().position().y, 1.0f);
        }
    }
    return z;
}

TEST(FieldPlaneInstantiate, LaysARowSpacedByItsOwnZ) {
    for (int copies : {0, 3}) {
        furrow::World w;
        w.startEmptyScene("layout");
        furrow::Object& plane = w.activeScene().createObject("Plane");
        plane.transform().setEulerAngles({0, 45, 0});
        furrow::Object& tool = w.activeScene().createObject("Tool");
        tool.transform().setPosition({4, 1, -20});
        auto* row = tool.addComponent<instantiateplane>();
        row->PlaneOfField = &plane;
        row->loopcounter = copies;
        // A leftover count that the call must clear: it ends at 0 with no copies and at 60, the z
        // of the last one, with three.
        row->counter = 7;
        row->FieldPlaneInstantiate();
        // The tool's z of -20 gives a step of 20 towards positive z.
        const std::vector<float> expected =
            copies == 0 ? std::vector<float>{} : std::vector<float>{20, 40, 60};
        EXPECT_EQ(copiesAlongZ(w, "Plane"), expected) << copies << " copies";
        EXPECT_FLOAT_EQ(row->counter, copies == 0 ? 0.0f : 60.0f);
    }
}

TEST(WithtractorTransfom, KeepsToTheTractorsPositionWithItsOwnRotation) {
    furrow::World w;
    w.startEmptyScene("follow");
    furrow::Object& tractor = w.activeScene().createObject("Tractor");
    furrow::Object& follower = w.activeScene().createObject("Follower");
    follower.transform().setEulerAngles({0, 90, 0});
    follower.addComponent<WithtractorTransfom>()->Tractor = &tractor;
    tractor.transform().setPosition({3, 0, 9});
    w.frame(0.02f);
    w.frame(0.02f);
    EXPECT_EQ(follower.transform().position(), (furrow::Vec3{3, 0, 9}));
    EXPECT_NEAR(follower.transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST(playerCOlliderCheck, OpensTheDetachZoneAndSaysTheGameIsOverAtTheFinish) {
    FieldTestWorld t;
    t.startLevel(2, "2");
    // With these two behaviours off, the changes checked below are the work of the added one.
    t.combiner().setEnabled(false);
    t.addOn().setEnabled(false);
    auto* check = t.tractor().addComponent<playerCOlliderCheck>();
    t.w.frame(t.frameSeconds);
    EXPECT_EQ(check->gamelogicscript.get(), &t.logic());
    check->FieldWorkDone();
    EXPECT_TRUE(t.at("deattachyy").activeSelf());
    EXPECT_TRUE(t.shown(playtest::ui::kObjective));
    EXPECT_EQ(t.text(playtest::ui::kStatus), playerCOlliderCheck::kFieldDoneText);
    // In play the detach switches this on; no detach happens here, so the test does it.
    t.at("LastDes").setActive(true);
    t.moveTo(at::kFinish);
    EXPECT_EQ(t.text(playtest::ui::kStatus), "game over");
}

} // namespace
} // namespace furrowdale::fieldtest
