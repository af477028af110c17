/*
 * Instantiates templates into a running scene that started empty, rather than through a scene
 * file. The good case checks that copies are complete and separate, and the faulty case that a
 * failure returns null, logs its cause and adds no child.
 */
#include "engine/core/Scene.h"
#include "engine/scene/SceneTestTypes.h"
#include "engine/scene/SceneTestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace furrow::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

TEST(TemplateInstance, RuntimeCopiesComeToLifeWithTheirOwnReferences) {
    SceneTestWorld t(kValidContent);
    Scene& scene = t.world.startEmptyScene("Run");
    Object& holder = scene.createObject("Holder");

    Object* a = instantiateTemplate(t.world, "tractor", &holder);
    Object* b = instantiateTemplate(t.world, "tractor", &holder);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->path(), "Holder/Tractor");
    EXPECT_EQ(holder.childCount(), 2u);
    // No frame has run since the copies were made, so activation and awake() must have happened
    // inside instantiateTemplate().
    for (Object* copy : {a, b}) {
        EXPECT_TRUE(copy->activeInHierarchy());
        Object* wheel = copy->findChild("Body/Wheel");
        ASSERT_NE(wheel, nullptr);
        auto* engine = copy->findChild("Engine")->getComponent<SceneTestMover>();
        EXPECT_EQ(engine->counter.get(), copy->getComponent<SceneTestCounter>());
        EXPECT_EQ(engine->target.get(), wheel);
        // Awake ran after every field and reference was in.
        EXPECT_FLOAT_EQ(engine->speedAtAwake, 3.0f);
        EXPECT_EQ(engine->targetAtAwake, wheel);
        // The wheel refers to itself, so its own address must already have been resolved when it
        // woke.
        EXPECT_EQ(wheel->getComponent<SceneTestMover>()->targetAtAwake, wheel);
    }

    Object* root = instantiateTemplate(t.world, "crop");
    ASSERT_NE(root, nullptr);
    // Without a parent argument the copy becomes a root of the active scene.
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(&root->scene(), &t.world.activeScene());
    EXPECT_TRUE(root->activeInHierarchy());
}

TEST(TemplateInstance, AFaultyTemplateLeavesNothingBehind) {
    SceneTestWorld t(kFaultyContent);
    Scene& scene = t.world.startEmptyScene("Run");
    Object& holder = scene.createObject("Holder");
    // Drains what was logged so far, so the next takeNew() returns only messages from the two
    // failing calls.
    t.world.log().takeNew();

    EXPECT_EQ(instantiateTemplate(t.world, "badfield", &holder), nullptr);
    EXPECT_EQ(instantiateTemplate(t.world, "nosuch", &holder), nullptr);
    auto log = t.world.log().takeNew();
    EXPECT_THAT(log, Contains(kFaultyShown + "/templates/badfield.json: Holder/Bad: SceneTestCounter.count: "
                                             "expected an integer"));
    EXPECT_THAT(log, Contains(kFaultyShown + "/templates/nosuch.json: missing file"));
    EXPECT_THAT(log, Contains(HasSubstr("instantiate template 'badfield' failed")));
    // Counting after a frame checks the settled hierarchy, not just the moment of failure.
    t.world.frame(0.02f);
    EXPECT_EQ(holder.childCount(), 0u);
}

} // namespace
} // namespace furrow::test
