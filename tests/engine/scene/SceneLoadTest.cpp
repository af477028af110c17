/*
 * Loads scene files from the valid fixture folder into a fresh world and compares the resulting
 * object tree with expected values. Objects are looked up by slash-separated path through at(),
 * and their components through comp(), so a test reads as a list of paths and values. The scenes
 * cover plain objects, templates with overrides, and grids. References are compared by address,
 * which proves that they point into the loaded scene and at the right copy.
 */
#include "engine/core/Scene.h"
#include "engine/scene/SceneTestTypes.h"
#include "engine/scene/SceneTestWorld.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace furrow::test {
namespace {

// The tolerance applies to each axis on its own. It absorbs float rounding, for instance when
// angles are read back out of a quaternion.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A missing path is recorded as a test failure and then thrown. ASSERT_NE cannot be used here
// because it returns without a value, and this function has to return a reference.
Object& at(Scene& scene, const std::string& path) {
    Object* o = scene.findPath(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) {
        throw std::runtime_error("no object at " + path);
    }
    return *o;
}

// Goes through at(), so a wrong path and a missing component give different messages. Throwing
// ends the test before a null pointer is dereferenced.
template <class T>
T& comp(Scene& scene, const std::string& path) {
    T* c = at(scene, path).getComponent<T>();
    if (!c) {
        throw std::runtime_error("no component on " + path);
    }
    return *c;
}

TEST(SceneLoad, BuildsObjectsTransformsAndFields) {
    SceneTestWorld t(kValidContent);
    Scene& s = t.load("basic");

    // The size is asserted, not just expected, because the next line indexes the second root.
    ASSERT_EQ(s.roots().size(), 2u);
    EXPECT_EQ(s.roots()[1]->name(), "Second root");
    EXPECT_EQ(s.settings()["sky"], "Dusk");
    EXPECT_FLOAT_EQ(s.settings()["fog"]["density"].get<float>(), 0.02f);

    Object& level = at(s, "Level");
    expectNear(level.transform().localPosition(), {1, 2, 3});
    expectNear(level.transform().localEulerAngles(), {0, 90, 0});
    expectNear(level.transform().localScale(), {2, 2, 2});
    std::vector<std::string> children;
    for (const auto& c : level.children()) {
        children.push_back(c->name());
    }
    // Comparing the whole list checks the order of the children as well as their names.
    EXPECT_EQ(children, (std::vector<std::string>{"Logic", "Car", "Hidden", "Track", "UI"}));

    // Partial vectors keep the other axes.
    expectNear(at(s, "Level/Car").transform().localPosition(), {0, 4, 0});
    EXPECT_EQ(at(s, "Level/Logic").tag(), "GameController");
    EXPECT_EQ(at(s, "Level/Car").tag(), "Untagged");
    EXPECT_FALSE(at(s, "Level/Hidden").activeSelf());
    EXPECT_TRUE(at(s, "Level/Car").activeInHierarchy());

    auto& counter = comp<SceneTestCounter>(s, "Level/Logic");
    EXPECT_EQ(counter.count, 3);
    EXPECT_FLOAT_EQ(counter.rate, 1.5f);
    EXPECT_EQ(counter.label, "main");

    auto& mover = comp<SceneTestMover>(s, "Level/Car");
    EXPECT_FLOAT_EQ(mover.speed, 12.5f);
    EXPECT_EQ(mover.laps, 2);
    EXPECT_TRUE(mover.loop);
    expectNear(mover.offset, {0, 1, -2});
    expectNear(mover.facing.eulerAngles(), {0, 180, 0});
    EXPECT_FLOAT_EQ(mover.tint.r, 1.0f);
    // The expected green is 128 of 255, about 0.502, so 0.5 would miss the tolerance of 1e-6.
    EXPECT_NEAR(mover.tint.g, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(mover.icon.name, "star");
    EXPECT_EQ(mover.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(mover.words, (std::vector<std::string>{"a", "b"}));
}

TEST(SceneLoad, ResolvesReferencesByIdPathAndToComponents) {
    SceneTestWorld t(kValidContent);
    Scene& s = t.load("basic");
    auto& mover = comp<SceneTestMover>(s, "Level/Car");
    EXPECT_EQ(mover.target.get(), &at(s, "Level/Logic"));
    EXPECT_EQ(mover.counter.get(), &comp<SceneTestCounter>(s, "Level/Logic"));
    ASSERT_EQ(mover.waypoints.size(), 3u);
    EXPECT_EQ(mover.waypoints[0].get(), &at(s, "Level/Track/Waypoint 1"));
    EXPECT_EQ(mover.waypoints[1].get(), &at(s, "Level/Track/Waypoint 2"));
    // An empty reference keeps its slot in the list, so the size stays 3 and later positions would
    // not shift.
    EXPECT_EQ(mover.waypoints[2].get(), nullptr);
    // awake() already saw the loaded values and resolved references.
    EXPECT_FLOAT_EQ(mover.speedAtAwake, 12.5f);
    EXPECT_EQ(mover.targetAtAwake, &at(s, "Level/Logic"));
    // An inactive object has not woken.
    EXPECT_FLOAT_EQ(comp<SceneTestMover>(s, "Level/Hidden").speedAtAwake, -1.0f);
}

TEST(SceneLoad, BindingsCallOperationsOnTheirTargets) {
    SceneTestWorld t(kValidContent);
    Scene& s = t.load("basic");
    auto& counter = comp<SceneTestCounter>(s, "Level/Logic");
    auto& button = comp<SceneTestButton>(s, "Level/UI/PauseButton");
    // The button is disabled, yet its bindings below still run, because invoke() is called on them
    // directly.
    EXPECT_FALSE(button.enabled());
    ASSERT_EQ(button.onClick.size(), 2u);
    EXPECT_TRUE(button.onClick[0].invoke());
    // The count was loaded as 3, so reaching 5 means the first binding added 2. The second then
    // resets it to 0.
    EXPECT_EQ(counter.count, 5);
    EXPECT_TRUE(button.onClick[1].invoke());
    EXPECT_EQ(counter.count, 0);
    // The template's path reference lands in the scene it was placed in.
    auto& hud = comp<SceneTestButton>(s, "Level/UI/Hud");
    ASSERT_EQ(hud.onClick.size(), 1u);
    EXPECT_TRUE(hud.onClick[0].invoke());
    // This relies on the reset above: 0 plus 10 gives 10. Run straight after the first binding, it
    // would give 15.
    EXPECT_EQ(counter.count, 10);
}

TEST(SceneLoad, TemplateOverridesMergeOverTheTemplate) {
    SceneTestWorld t(kValidContent);
    Scene& s = t.load("templated");

    expectNear(at(s, "Farm/Red").transform().localPosition(), {10, 0, 0});
    EXPECT_EQ(comp<SceneTestCounter>(s, "Farm/Red").count, 7);
    EXPECT_EQ(comp<SceneTestCounter>(s, "Farm/Red").label, "tractor"); // not overridden: kept
    EXPECT_EQ(comp<SceneTestCounter>(s, "Farm/Blue").count, 1);

    // The nested child path override, with a reference written in the scene file.
    Object& redWheel = at(s, "Farm/Red/Body/Wheel");
    // Red's wheel carries the overrides for tag, speed and target, while its position comes out as
    // a plain wheel would have it. Blue's wheel, checked below, shows the values without
    // overrides.
    EXPECT_EQ(redWheel.tag(), "Front");
    EXPECT_FLOAT_EQ(comp<SceneTestMover>(s, "Farm/Red/Body/Wheel").speed, 9.0f);
    EXPECT_EQ(comp<SceneTestMover>(s, "Farm/Red/Body/Wheel").target.get(), &at(s, "Farm"));
    expectNear(redWheel.transform().localPosition(), {0, 0.5f, 1});
    Object& blueWheel = at(s, "Farm/Blue/Body/Wheel");
    EXPECT_EQ(blueWheel.tag(), "Untagged");
    EXPECT_FLOAT_EQ(comp<SceneTestMover>(s, "Farm/Blue/Body/Wheel").speed, 1.0f);
    // Without an override the wheel targets itself, and it must be Blue's own wheel, not the one
    // under Red.
    EXPECT_EQ(comp<SceneTestMover>(s, "Farm/Blue/Body/Wheel").target.get(), &blueWheel);
}

TEST(SceneLoad, AnInstanceCanKeepOnlySomeComponentTypes) {
    SceneTestWorld t(kValidContent);
    Scene& s = t.load("templated");
    // The whole tree is there, nested instances included, with only the kept types on it.
    EXPECT_EQ(comp<SceneTestCounter>(s, "Farm/Shown").count, 4);
    // Both paths must still resolve, or at() throws. Only their component lists are empty.
    for (std::string path : {"Farm/Shown/Engine", "Farm/Shown/Body/Wheel"}) {
        EXPECT_TRUE(at(s, path).components().empty()) << path;
    }
    // The other instances of the template keep everything.
    EXPECT_NE(at(s, "Farm/Blue/Engine").getComponent<SceneTestMover>(), nullptr);
}

TEST(SceneLoad, TemplateIdsLandOnTheirOwnInstance) {
    SceneTestWorld t(kValidContent);
    Scene& s = t.load("templated");
    // Both instances carry the same ids from one template. Adding the instance path to each
    // expected address catches a reference that lands in the other copy.
    for (std::string inst : {"Farm/Red", "Farm/Blue"}) {
        auto& engine = comp<SceneTestMover>(s, inst + "/Engine");
        EXPECT_EQ(engine.counter.get(), &comp<SceneTestCounter>(s, inst)) << inst;
        EXPECT_EQ(engine.target.get(), &at(s, inst + "/Body/Wheel")) << inst;
    }
    // The scene reaches into instances through their ids.
    auto& watcher = comp<SceneTestMover>(s, "Farm/Watcher");
    // The same inner ids are reached from outside here, so the instance has to be part of the
    // lookup: one target lies in Red and the counter in Blue.
    EXPECT_EQ(watcher.target.get(), &at(s, "Farm/Red/Engine"));
    EXPECT_EQ(watcher.counter.get(), &comp<SceneTestCounter>(s, "Farm/Blue"));
    ASSERT_EQ(watcher.waypoints.size(), 3u);
    EXPECT_EQ(watcher.waypoints[0].get(), &at(s, "Farm/Red/Body/Wheel"));
    EXPECT_EQ(watcher.waypoints[1].get(), &at(s, "Farm/Blue"));
    EXPECT_EQ(watcher.waypoints[2].get(), &at(s, "Farm/Blue/Body/Wheel"));
}

TEST(SceneLoad, GridLaysOutNamedCopies) {
    SceneTestWorld t(kValidContent);
    Scene& s = t.load("grid");
    Object& field = at(s, "Field");
    std::vector<std::string> names;
    for (const auto& c : field.children()) {
        names.push_back(c->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Piece (0)", "Piece (1)", "Piece (2)", "Piece (3)",
                                               "Piece (4)", "Piece (5)", "Waypoint1", "Waypoint2"}));
    // Row by row: index = row * columns + column; origin + (column * dx, 0, row * dz) + own position.
    for (int i = 0; i < 6; ++i) {
        // For i = 4 the column is 1 and the line is 1, so the expected position is (1 + 1 * 2,
        // 0.5, 1 + 1 * 5) = (3, 0.5, 6).
        const int column = i % 3, line = i / 3;
        const auto col = static_cast<float>(column), row = static_cast<float>(line);
        expectNear(field.child(i)->transform().localPosition(), {1 + col * 2, 0.5f, 1 + row * 5});
        // Each copy's own id lands on that copy; the file's ids stay visible.
        auto* mover = field.child(i)->getComponent<SceneTestMover>();
        // Asserted because the next two lines dereference the pointer.
        ASSERT_NE(mover, nullptr);
        EXPECT_EQ(mover->target.get(), field.child(i));
        // All six copies share the one counter on Field, whereas each target above is the copy
        // itself.
        EXPECT_EQ(mover->counter.get(), field.getComponent<SceneTestCounter>());
    }
    expectNear(at(s, "Field/Waypoint2").transform().localPosition(), {1, 0, 0});
    EXPECT_EQ(comp<SceneTestCounter>(s, "Field/Waypoint1").count, 4);
    auto& probe = comp<SceneTestMover>(s, "Probe");
    // Child 4 is "Piece (4)", so an object outside the grid can refer to a single copy. The grid's
    // pieces come first among the children, which makes child index and piece number equal.
    EXPECT_EQ(probe.target.get(), field.child(4));
    ASSERT_EQ(probe.waypoints.size(), 1u);
    EXPECT_EQ(probe.waypoints[0].get(), field.child(5));
}

} // namespace
} // namespace furrow::test
