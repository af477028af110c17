/*
 * Checks how object trees are copied and how transforms combine along a hierarchy. The copy tests
 * build a template in an empty scene, instantiate it and compare the copy's references, values and
 * wake state with the template's. The transform test works on a parent and child pair, with
 * positions and angles small enough to follow by hand.
 */
#include "CoreTestTypes.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::coretest;

TEST(Instantiate, InternalReferencesPointAtTheCopies) {
    World w;
    Scene& s = w.startEmptyScene("s");
    Object& outside = s.createObject("Outside");
    Object& tmpl = s.createObject("Tractor");
    Object& wheel = s.createObject("Wheel", &tmpl);
    wheel.transform().setLocalPosition({1, 0, 2});
    auto* body = tmpl.addComponent<CoreTestProbe>();
    auto* wheelProbe = wheel.addComponent<CoreTestProbe>();
    body->other = wheel;         // inside the tree
    body->peer = wheelProbe;     // a component inside the tree
    wheelProbe->other = outside; // outside the tree
    body->count = 7;

    // References to members of the template tree must be redirected to their counterparts in the
    // copy, while the one to Outside must stay as it is. Otherwise the copied tractor would act on
    // the original's wheel.
    Object& copy = w.instantiate(tmpl, Vec3{10, 0, 0}, Quat::identity());
    auto* copyBody = copy.getComponent<CoreTestProbe>();
    Object* copyWheel = copy.findChild("Wheel");
    ASSERT_NE(copyWheel, nullptr);
    EXPECT_NE(copyWheel, &wheel);
    EXPECT_EQ(copyBody->other.get(), copyWheel);
    EXPECT_EQ(copyBody->peer.get(), copyWheel->getComponent<CoreTestProbe>());
    EXPECT_EQ(copyWheel->getComponent<CoreTestProbe>()->other.get(), &outside);
    EXPECT_EQ(copyBody->count, 7);
    EXPECT_EQ(copy.transform().position(), (Vec3{10, 0, 0}));
    // The wheel keeps its local offset (1, 0, 2) under the new root position: (10, 0, 0) + (1, 0,
    // 2) = (11, 0, 2).
    EXPECT_EQ(copyWheel->transform().position(), (Vec3{11, 0, 2}));
    // No frame has run yet, so the copy must have been awoken inside instantiate.
    EXPECT_TRUE(copyBody->awoken());
    // The original is untouched.
    EXPECT_EQ(body->other.get(), &wheel);
}

TEST(Instantiate, InactiveTemplateGivesDormantCopy) {
    World w;
    Scene& s = w.startEmptyScene("s");
    Object& tmpl = s.createObject("Piece");
    tmpl.addComponent<CoreTestProbe>();
    tmpl.setActive(false);
    Object& copy = w.instantiate(tmpl);
    EXPECT_FALSE(copy.activeInHierarchy());
    // The copy takes over the template's inactive state, so its behaviours do not awake during
    // instantiate.
    EXPECT_FALSE(copy.getComponent<CoreTestProbe>()->awoken());
}

TEST(Transform, HierarchyComposesAndEulerReadsBackInRange) {
    World w;
    Scene& s = w.startEmptyScene("s");
    Object& parent = s.createObject("P");
    Object& child = s.createObject("C", &parent);
    parent.transform().setPosition({0, 0, 5});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    child.transform().setLocalPosition({0, 0, 1});
    // The parent's yaw of 90 degrees turns the child's local +z into world +x, so (0, 0, 1)
    // becomes (1, 0, 0) and the child ends at (1, 0, 5).
    Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.z, 5, 1e-5);
    // Angles read back in the range from 0 to 360, so -30 comes out as 330.
    child.transform().setLocalEulerAngles({-30, 0, 0});
    EXPECT_NEAR(child.transform().localEulerAngles().x, 330, 1e-3);
    // Re-parenting keeps the world pose.
    child.setParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 1, 1e-5);
    EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);
    auto before = parent.transform().version();
    parent.transform().translate({1, 0, 0});
    // Just the change of the version counts here, not its value or the size of the step.
    EXPECT_NE(parent.transform().version(), before);
}
