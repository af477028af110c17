/*
 * Feeds the loader and the content checker faulty scenes and templates and compares the messages
 * word for word. Loading has two steps: prepare fails for files that cannot be read or parsed,
 * while build reports faults in what they say. Through World, loadScene returns the outcome of the
 * first step, and the second runs in a later frame. A failure in either must leave the running
 * scene in place.
 */
#include "engine/core/Scene.h"
#include "engine/scene/ContentCheck.h"
#include "engine/scene/SceneTestTypes.h"
#include "engine/scene/SceneTestWorld.h"
#include "support/TempDir.h"

#include <chrono>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace furrow::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

// Most of the faults below start with this file name, followed by the object's path and, where one
// is at fault, the field.
const std::string kMany = kFaultyShown + "/scenes/many.json: ";

// Every fault of many.json, one of each kind, as the loader must word it.
const std::vector<std::string> kManyFaults = {
    kMany + "Level/Dup: duplicate id 'logic' (also on 'Level/Logic')",
    kMany + "Level/C: unknown key 'colour'",
    kMany + "Level/D: transform.position: expected [x, y, z]",
    kMany + "Level: unknown template 'nosuch' (no file " + kFaultyShown + "/templates/nosuch.json)",
    kMany + "Level/P: override.children: no child 'Nope'",
    kMany + "Level/P: override.components: the template gives this object no SceneTestMover",
    kMany + "Level: template 'plain': keepComponents: expected a list of type names",
    kFaultyShown +
        "/templates/broken.json: malformed JSON at line 1, column 37: syntax error while parsing value - "
        "unexpected '}'; expected '[', '{', or a literal",
    kMany + "Level/grid G: count: expected [columns, rows], whole numbers from 1",
    kMany + "Level/A: unknown component type 'SceneTestNoSuchType'",
    kMany + "Level/B: SceneTestMover.icon: unknown sprite 'nosuchsprite'",
    kMany +
        "Level/B: SceneTestMover.sped: unknown field (SceneTestMover has speed, laps, loop, offset, facing, "
        "tint, icon, steps, words, target, counter, waypoints)",
    kMany + "Level/B: SceneTestMover.speed: expected a number",
    kFaultyShown + "/templates/badfield.json: Level/Inst: SceneTestCounter.count: expected an integer",
    kMany + "Level/B: SceneTestMover.counter: object 'Level/A' has no SceneTestCounter",
    kMany + "Level/B: SceneTestMover.target: no object with id '#ghost'",
    kMany + "Level/B: SceneTestMover.waypoints[1]: no object at path 'Level/Nowhere'",
    kMany + "Level/UI/PauseButton: SceneTestButton.onClick[0]: object 'Level/Logic' has no operation 'Resme'",
};

TEST(SceneFaults, EveryFaultOfAFileIsReportedWithFileObjectAndField) {
    SceneFileSource source(kFaultyContent);
    World world;
    // The faults listed name only 'nosuchsprite' as an unknown sprite, so "star" has to be known
    // to the world.
    world.assets().add("sprite", "star");
    std::vector<std::string> errors;
    // prepare succeeds although the scene is full of faults. The same list is then passed to
    // build, so it gathers the messages of both steps.
    auto prepared = source.prepare("many", errors);
    ASSERT_NE(prepared, nullptr);
    Scene scene(world, "many");
    EXPECT_FALSE(source.build(*prepared, scene, errors));
    // Any order is accepted, but a fault that is missing, extra or reported twice fails the test.
    EXPECT_THAT(errors, UnorderedElementsAreArray(kManyFaults));
}

TEST(SceneFaults, UnreadableFilesFailAtPrepare) {
    SceneFileSource source(kFaultyContent);
    struct Case {
        std::string scene;
        std::string fault;
    };
    // The last case is refused for its name, which would lead out of the scenes folder, so its
    // message names no file.
    const std::vector<Case> cases = {
        {"malformed", kFaultyShown + "/scenes/malformed.json: malformed JSON at line 3, column 21: "},
        {"nope", kFaultyShown + "/scenes/nope.json: missing file"},
        {"../scenes/fine", "scene name '../scenes/fine' is not a plain file name"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(source.prepare(c.scene, errors), nullptr) << c.scene;
        // Exactly one message for each scene. Only a part is matched, so the parser's own words
        // after the position are left open.
        EXPECT_THAT(errors, ElementsAre(HasSubstr(c.fault))) << c.scene;
    }
}

// Files built to exhaust the reader: nesting that would overflow a recursive copy, and nested
// grids that would make billions of objects. Each is refused with its file and entry named, and
// the checker goes on with the other files.
TEST(SceneFaults, FilesThatWouldExhaustTheReaderAreRefused) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::create_directories(dir.path() / "templates");
    auto write = [&](const std::string& file, const std::string& text) {
        std::ofstream(dir.path() / file) << text;
    };
    const int levels = 100000;
    write("scenes/deep.json", R"({"settings": {"x": )" + std::string(levels, '[') + std::string(levels, ']') +
                                  R"(}, "objects": []})");
    std::string grid = R"({"name": "Leaf"})";
    // Each pass wraps the last grid in 1000 more rows, so four passes would ask for 1000 x 1000 x
    // 1000 x 1000 leaves from a few hundred bytes of text.
    for (int i = 0; i < 4; ++i) {
        grid = R"({"generator": "grid", "count": [1000, 1], "name": "G)" + std::to_string(i) +
               R"(", "object": {"name": "Row", "children": [)" + grid + "]}}";
    }
    write("scenes/grids.json", R"({"objects": [)" + grid + "]}");
    write("templates/wide.json", R"({"name": "Wide", "children": [)" + grid + "]}");
    write("scenes/fine.json", R"({"objects": [{"name": "A"}]})");

    SceneFileSource source(dir.path());
    const std::string shown = ContentFiles::display(dir.path());
    struct Case {
        std::string scene;
        std::string fault;
    };
    // In deep.json the opening text is 19 characters and two levels, so the 255th bracket is level
    // 257, at column 19 + 255 = 274. In grids.json a third-level row brings 1 + 1000 x 2 = 2001
    // objects: two outer rows, 49 full third-level rows, one more and 974 pairs of row and leaf
    // make exactly 100000, so the next innermost Row is refused.
    const std::vector<Case> cases = {
        {"deep", shown + "/scenes/deep.json: nested deeper than 256 levels at line 1, column 274"},
        {"grids", shown + "/scenes/grids.json: Row/Row/Row/Row: passes the 100000 objects"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        auto prepared = source.prepare(c.scene, errors);
        // A fault may come from either step; build runs only if prepare gave something to build.
        if (prepared) {
            World world;
            Scene scene(world, c.scene);
            EXPECT_FALSE(source.build(*prepared, scene, errors)) << c.scene;
        }
        EXPECT_THAT(errors, Contains(HasSubstr(c.fault))) << c.scene;
    }

    World scratch;
    auto faults = checkContent(dir.path(), scratch);
    EXPECT_THAT(faults, Contains(HasSubstr("deep.json: nested deeper than")));
    EXPECT_THAT(faults, Contains(HasSubstr("grids.json: Row/Row/Row/Row: passes")));
    // The Wide object takes up one place of its own, so the limit is passed one step earlier in
    // the walk, on a Leaf instead of the Row after it.
    EXPECT_THAT(faults, Contains(HasSubstr("wide.json: Wide/Row/Row/Row/Row/Leaf: passes")));
    // The well-formed scene beside the oversized ones must not pick up a fault from them.
    EXPECT_THAT(faults, Not(Contains(HasSubstr("fine.json"))));
}

TEST(SceneFaults, TemplateCyclesAreFaults) {
    SceneFileSource source(kFaultyContent);
    World world;
    std::vector<std::string> errors;
    auto prepared = source.prepare("cycle", errors);
    // A cycle does not stop prepare; it is found when build follows the templates into each other.
    ASSERT_NE(prepared, nullptr);
    Scene scene(world, "cycle");
    EXPECT_FALSE(source.build(*prepared, scene, errors));
    // One message only, in the file whose reference closes the loop, with the whole chain from
    // loop_a back to loop_a.
    EXPECT_THAT(errors,
                ElementsAre(kFaultyShown +
                            "/templates/loop_b.json: A/B: template cycle: loop_a -> loop_b -> loop_a"));
}

TEST(SceneFaults, AFaultySceneDoesNotReplaceTheRunningOne) {
    SceneTestWorld t(kFaultyContent);
    Scene& running = t.load("fine");
    // The address is kept so the test can tell that the running scene is the same one, not an
    // equal scene built again.
    Object* logic = running.findPath("Logic");
    ASSERT_NE(logic, nullptr);
    // Takes out what was logged so far, so the next takeNew returns only what the failed load
    // wrote.
    t.world.log().takeNew();

    EXPECT_TRUE(t.world.loadScene("many")); // readable: its faults show when it is built
    t.world.frame(0.02f);
    EXPECT_EQ(t.world.activeSceneName(), "fine");
    EXPECT_EQ(t.world.activeScene().findPath("Logic"), logic);
    EXPECT_TRUE(logic->activeInHierarchy());
    auto log = t.world.log().takeNew();
    EXPECT_THAT(log, Contains(kManyFaults.back()));
    EXPECT_THAT(log, Contains("load scene 'many' failed; staying in 'fine'"));

    // Text that cannot be parsed is refused by loadScene itself, unlike "many", which is accepted
    // first and fails in the frame.
    EXPECT_FALSE(t.world.loadScene("malformed"));
    t.world.frame(0.02f);
    EXPECT_EQ(t.world.activeScene().findPath("Logic"), logic);
}

// Background loads need frames to finish, so this keeps running them, with a short sleep to give
// the loading time to go on. It gives up after 5000 rounds, at least five seconds, so a load that
// hangs comes back neither done nor failed and the caller's check fails.
std::shared_ptr<const SceneLoadProgress> waitFor(World& world, std::shared_ptr<const SceneLoadProgress> p) {
    for (int i = 0; i < 5000 && !p->done && !p->failed; ++i) {
        world.frame(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return p;
}

TEST(SceneFaults, BackgroundLoadsFailTheSameWayAndSucceedWhenClean) {
    SceneTestWorld t(kFaultyContent);
    t.load("fine");
    Object* logic = t.world.activeScene().findPath("Logic");

    auto failed = waitFor(t.world, t.world.loadSceneAsync("many"));
    EXPECT_TRUE(failed->failed);
    EXPECT_EQ(t.world.activeScene().findPath("Logic"), logic);

    // Loads the scene that is already running, after a failed load, to show that the failure does
    // not block later ones.
    auto fine = waitFor(t.world, t.world.loadSceneAsync("fine"));
    EXPECT_TRUE(fine->done);
    // Looked up again because the finished load replaced the scene; the old pointer must not be
    // used from here on.
    Object* fresh = t.world.activeScene().findPath("Logic");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getComponent<SceneTestCounter>()->count, 1);
}

TEST(ContentCheck, CleanContentHasNoFaults) {
    World scratch;
    scratch.assets().add("sprite", "star");
    // Includes templates checked on their own, whose paths point into the scenes that use them.
    EXPECT_THAT(checkContent(kValidContent, scratch), ElementsAre());
}

TEST(ContentCheck, ReportsEveryFaultOfEveryFileOnce) {
    World scratch;
    scratch.assets().add("sprite", "star");
    auto faults = checkContent(kFaultyContent, scratch);
    // The checker must word each fault just as the loader does, since both are compared with the
    // same list.
    for (const auto& f : kManyFaults) {
        EXPECT_THAT(faults, Contains(f));
    }
    EXPECT_THAT(faults,
                Contains(HasSubstr(kFaultyShown + "/scenes/malformed.json: malformed JSON at line 3")));
    EXPECT_THAT(faults, Contains(kFaultyShown +
                                 "/templates/loop_b.json: A/B: template cycle: loop_a -> loop_b -> loop_a"));
    // Templates on their own.
    EXPECT_THAT(faults,
                Contains(kFaultyShown +
                         "/templates/badfield.json: Bad: SceneTestCounter.count: expected an integer"));
    // The broken template is both used by many.json and a file of the folder itself, so it could
    // come up twice; one report is allowed.
    EXPECT_EQ(std::count_if(faults.begin(), faults.end(),
                            [](const std::string& f) { return f.find("broken.json") != std::string::npos; }),
              1);
    EXPECT_THAT(faults, Not(Contains(HasSubstr("fine.json"))));

    // A folder that does not exist gives a single fault instead of passing as content without any.
    EXPECT_THAT(checkContent(FURROW_FIXTURES "/scenes/no-such-folder", scratch),
                ElementsAre(HasSubstr("no-such-folder/scenes: missing folder")));
}

} // namespace
} // namespace furrow::test
