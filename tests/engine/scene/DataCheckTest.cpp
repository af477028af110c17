/*
 * Checks that a component type's own rule about its data is applied wherever that data comes in:
 * on a scene load, in the content checker and when a template is copied at run time. The test type
 * asks for at least three words, and the fixture scenes break that rule directly and through a
 * template.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ContentCheck.h"
#include "engine/scene/SceneTestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace furrow::test {

struct SceneTestNeedsThree : Behaviour {
    std::vector<std::string> words;
    // Set by awake, so a test can tell that the component was really started and not just filled
    // with data.
    bool awoken = false;
    void awake() override { awoken = true; }
};

FURROW_TYPE(SceneTestNeedsThree) {
    t.field("words", &SceneTestNeedsThree::words);
    t.check([](const SceneTestNeedsThree& c, DataFaults& faults) {
        // Three words are enough. The message repeats the count found, which lets the tests tell a
        // list of 1 from a list of 2.
        if (c.words.size() < 3) {
            faults.fault("words", "needs at least 3 entries, has " + std::to_string(c.words.size()));
        }
    });
}

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

const std::string kContent = FURROW_FIXTURES "/scenes/datacheck";
const std::string kShown = "tests/fixtures/scenes/datacheck";

TEST(DataCheck, NamesTheFileThatWroteTheFieldAndBlocksTheLoad) {
    SceneTestWorld t(kContent);
    t.load("fine");
    EXPECT_TRUE(t.world.findObject("Panel")->getComponent<SceneTestNeedsThree>()->awoken);

    t.world.log().takeNew();
    // The load is refused by the time the frame has run, and the scene loaded before it stays
    // active.
    t.world.loadScene("shortened");
    t.world.frame(0.02f);
    EXPECT_EQ(t.world.activeSceneName(), "fine");

    World scratch;
    scratch.log().setEcho(false);
    // Exactly three faults are expected. A value written by a template is reported at the object
    // in the scene, with the template's file added; values the scene wrote itself carry no such
    // note.
    auto faults = checkContent(kContent, scratch);
    // The templates alone are not checked: the scenes that use them are.
    EXPECT_THAT(faults,
                UnorderedElementsAre(kShown +
                                         "/scenes/inherited.json: Holder/Short: SceneTestNeedsThree.words: "
                                         "needs at least 3 entries, has 1 (as set in " +
                                         kShown + "/templates/short.json)",
                                     kShown + "/scenes/shortened.json: Panel: SceneTestNeedsThree.words: "
                                              "needs at least 3 entries, has 1",
                                     kShown + "/scenes/shortened.json: Own: SceneTestNeedsThree.words: "
                                              "needs at least 3 entries, has 2"));
}

TEST(DataCheck, RuntimeCopiesAreChecked) {
    SceneTestWorld t(kContent);
    Scene& scene = t.world.startEmptyScene("Run");
    t.world.log().takeNew();
    EXPECT_EQ(instantiateTemplate(t.world, "short"), nullptr);
    EXPECT_NE(instantiateTemplate(t.world, "panel"), nullptr);
    t.world.frame(0.02f);
    // Only the accepted "panel" copy is a root; the refused "short" leaves no half-made object
    // behind.
    EXPECT_EQ(scene.roots().size(), 1u);
}

} // namespace
} // namespace furrow::test
