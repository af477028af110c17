/*
 * Checks when behaviours awake, enable, start, update and end, and what scene changes do to
 * objects and to handles on them. Most tests let a small scene source build the objects, ask for a
 * load and run a frame, because the switch happens at the end of a frame. The order of events is
 * then read from the world's journal. The background tests use a source whose prepare step blocks
 * on a gate, so the test decides when reading finishes.
 */
#include "CoreTestTypes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace furrow;
using namespace furrow::coretest;

namespace {

// The label is set after the component is added, so anything the probe logs during addComponent
// still carries the default label. Tests that need the first line labelled add the probe before
// its object can awake.
CoreTestProbe& addProbe(Object& o, const std::string& label) {
    auto* p = o.addComponent<CoreTestProbe>();
    p->label = label;
    return *p;
}

// Builds two objects by code, as a scene file would: nothing runs until the scene starts.
class TwoObjectSource final : public SceneSource {
  public:
    struct Prepared final : PreparedScene {};
    std::unique_ptr<PreparedScene> prepare(const std::string& name,
                                           std::vector<std::string>& errors) const override {
        if (name == "missing") {
            // A refused load gives both signs: a message in errors and a null result.
            // FailedLoadKeepsTheCurrentScene relies on this text reaching the world's log.
            errors.push_back("no scene 'missing'");
            return nullptr;
        }
        return std::make_unique<Prepared>();
    }
    bool build(PreparedScene&, Scene& scene, std::vector<std::string>&) const override {
        Object& a = scene.createObject("A");
        Object& b = scene.createObject("B");
        Object& hidden = scene.createObject("Hidden");
        // Deactivated before the scene starts, so its probe is not awoken with the others and adds
        // no lines to the journal until a test activates it.
        hidden.setActive(false);
        addProbe(a, scene.name() + ".a");
        addProbe(b, scene.name() + ".b");
        addProbe(hidden, scene.name() + ".hidden");
        return true;
    }
};

} // namespace

TEST(Lifecycle, SceneLoadAwakesAllThenStartsThenUpdates) {
    World w;
    w.setSceneSource(std::make_shared<TwoObjectSource>());
    ASSERT_TRUE(w.loadScene("one"));
    EXPECT_EQ(w.activeSceneName(), ""); // the switch waits for the end of the frame
    w.frame(0.005f);
    EXPECT_EQ(w.activeSceneName(), "one");
    EXPECT_EQ(journal(w),
              (std::vector<std::string>{"one.a:awake", "one.a:enable", "one.b:awake", "one.b:enable"}));
    journal(w).clear();
    for (auto* p : w.findObjectsOfType<CoreTestProbe>()) {
        p->quietFrames = false;
    }
    // The three frames up to here add up to 0.015 s, less than one physics step of 0.02 s, so no
    // fixed lines appear although quietFrames is off.
    w.frame(0.005f);
    EXPECT_EQ(journal(w),
              (std::vector<std::string>{"one.a:start", "one.b:start", "one.a:update", "one.b:update"}));

    // Switching ends every object of the old scene before the new scene's objects awake.
    journal(w).clear();
    ASSERT_TRUE(w.loadScene("two"));
    w.frame(0.005f);
    // The old scene still gets its update in the frame of the switch. Its objects then end in
    // reverse order of creation, each with disable before destroy. The hidden object never awoke,
    // so it has nothing to log.
    std::vector<std::string> expected = {"one.a:update",  "one.b:update",  "one.b:disable", "one.b:destroy",
                                         "one.a:disable", "one.a:destroy", "two.a:awake",   "two.a:enable",
                                         "two.b:awake",   "two.b:enable"};
    EXPECT_EQ(journal(w), expected);
}

TEST(Lifecycle, InactiveObjectAwakesWhenFirstActivated) {
    World w;
    w.setSceneSource(std::make_shared<TwoObjectSource>());
    w.loadScene("s");
    w.frame(0.005f);
    Object* hidden = w.activeScene().findPath("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(w.findObject("Hidden"), nullptr); // finds only active objects
    journal(w).clear();
    // Awake and enable run inside setActive itself; start waits for the next frame.
    hidden->setActive(true);
    EXPECT_EQ(journal(w), (std::vector<std::string>{"s.hidden:awake", "s.hidden:enable"}));
    w.frame(0.005f);
    // Start is the last line because the update that follows it is dropped while quietFrames is
    // on.
    EXPECT_EQ(journal(w).back(), "s.hidden:start");
    hidden->setActive(false);
    EXPECT_EQ(journal(w).back(), "s.hidden:disable");
}

TEST(Lifecycle, FailedLoadKeepsTheCurrentScene) {
    World w;
    w.log().setEcho(false);
    w.setSceneSource(std::make_shared<TwoObjectSource>());
    w.loadScene("first");
    w.frame(0.005f);
    EXPECT_FALSE(w.loadScene("missing"));
    w.frame(0.005f);
    EXPECT_EQ(w.activeSceneName(), "first");
    auto lines = w.log().recent();
    ASSERT_GE(lines.size(), 2u);
    // The source's own message is second to last, as one more line is logged after it when the
    // load is given up.
    EXPECT_EQ(lines[lines.size() - 2], "no scene 'missing'");
}

TEST(Lifecycle, DisabledBehaviourGetsNoFramesButStillAwakes) {
    World w;
    Scene& s = w.startEmptyScene("s");
    Object& o = s.createObject("O");
    // Inactive while the probe is set up, so that its label, its disabled state and quietFrames
    // are in place before it awakes.
    o.setActive(false);
    auto& p = addProbe(o, "p");
    p.setEnabled(false);
    p.quietFrames = false;
    o.setActive(true);
    EXPECT_EQ(journal(w), (std::vector<std::string>{"p:awake"}));
    // This frame takes two steps of 0.02 s and carries 0.01 s over. The next one then has 0.06 s,
    // enough for three steps.
    w.frame(0.05f);
    EXPECT_EQ(journal(w).size(), 1u);
    p.setEnabled(true);
    w.frame(0.05f);
    // 0.1 s of scaled time in all: five physics steps, three of them in the second frame.
    EXPECT_EQ(journal(w), (std::vector<std::string>{"p:awake", "p:enable", "p:start", "p:fixed", "p:fixed",
                                                    "p:fixed", "p:update"}));
}

TEST(Lifecycle, HandlesEmptyAfterDestroyAtEndOfFrame) {
    World w;
    Scene& s = w.startEmptyScene("s");
    Object& parent = s.createObject("Parent");
    Object& child = s.createObject("Child", &parent);
    auto& probe = addProbe(child, "c");
    Ref<Object> parentRef = parent;
    Ref<Object> childRef = child;
    Ref<CoreTestProbe> probeRef = probe;
    // Destroying the parent takes the child and its probe along, so all three handles must become
    // empty together.
    parent.destroy();
    EXPECT_TRUE(childRef); // still there until the end of the frame
    w.frame(0.005f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(journal(w).back(), "c:destroy");
    EXPECT_EQ(s.roots().size(), 0u);
}

TEST(Lifecycle, HandlesEmptyWhenTheirSceneEnds) {
    World w;
    w.setSceneSource(std::make_shared<TwoObjectSource>());
    w.loadScene("one");
    w.frame(0.005f);
    // The handle is tied to this very object, not to its name or path. After the switch it must be
    // empty even though the new scene has an A as well.
    Ref<Object> a = w.findObject("A");
    ASSERT_TRUE(a);
    w.loadScene("two");
    w.frame(0.005f);
    EXPECT_FALSE(a);
    EXPECT_TRUE(w.findObject("A")); // the new scene's own A
}

TEST(Lifecycle, PersistentObjectSurvivesSceneChanges) {
    World w;
    w.setSceneSource(std::make_shared<TwoObjectSource>());
    w.loadScene("one");
    w.frame(0.005f);
    Object& keeper = w.activeScene().createObject("Keeper");
    addProbe(keeper, "keeper");
    w.keepAcrossScenes(keeper);
    Ref<Object> ref = keeper;
    w.loadScene("two");
    w.frame(0.005f);
    // A second change shows that the keeper also survives as a resident of the persistent scene,
    // not just in the switch right after it was moved.
    w.loadScene("three");
    w.frame(0.005f);
    ASSERT_TRUE(ref);
    EXPECT_EQ(w.findObject("Keeper"), ref.get());
    EXPECT_EQ(std::count(journal(w).begin(), journal(w).end(), "keeper:destroy"), 0);
}

TEST(Lifecycle, ClassStateBelongsToTheWorld) {
    // The type itself is the key to the state, so a struct local to the test cannot collide with
    // that of another test.
    struct Shared {
        bool onceTime = false;
    };
    {
        World w;
        w.classState<Shared>().onceTime = true;
        EXPECT_TRUE(w.classState<Shared>().onceTime);
    }
    World fresh;
    EXPECT_FALSE(fresh.classState<Shared>().onceTime);
}

TEST(Lifecycle, FindByTagAndType) {
    World w;
    Scene& s = w.startEmptyScene("s");
    Object& a = s.createObject("A");
    a.setTag("field");
    Object& b = s.createObject("B", &a);
    b.setTag("field");
    addProbe(b, "b");
    Object& c = s.createObject("C");
    c.setTag("field");
    c.setActive(false);
    EXPECT_EQ(w.findWithTag("field"), &a);
    // A and B are counted; C carries the tag too but is inactive, and searches by tag skip
    // inactive objects.
    EXPECT_EQ(w.findAllWithTag("field").size(), 2u);
    EXPECT_EQ(&w.findObjectOfType<CoreTestProbe>()->object(), &b);
    EXPECT_EQ(s.findPath("A/B"), &b);
    EXPECT_EQ(b.path(), "A/B");
    // A has no probe of its own, so the search has to go down to B.
    EXPECT_EQ(a.getComponentInChildren<CoreTestProbe>(), b.getComponent<CoreTestProbe>());
}

namespace {
// prepare() blocks until the test lets it go, as a slow disk would.
class GatedSource final : public SceneSource {
  public:
    struct Prepared final : PreparedScene {};
    std::unique_ptr<PreparedScene> prepare(const std::string&, std::vector<std::string>&) const override {
        gate.wait();
        return std::make_unique<Prepared>();
    }
    bool build(PreparedScene&, Scene& scene, std::vector<std::string>&) const override {
        addProbe(scene.createObject("Fresh"), "fresh");
        return true;
    }
    // Must be set before a load is asked for: waiting on a shared_future without a state is
    // undefined behaviour.
    std::shared_future<void> gate;
};
} // namespace

TEST(Lifecycle, BackgroundLoadKeepsTheOldSceneRunningUntilTheSwitch) {
    World w;
    auto source = std::make_shared<GatedSource>();
    std::promise<void> release;
    source->gate = release.get_future().share();
    w.setSceneSource(source);
    Scene& old = w.startEmptyScene("old");
    auto& probe = addProbe(old.createObject("Old"), "old");
    w.frame(0.01f);
    probe.invoke("Ping", 0.2f);

    auto progress = w.loadSceneAsync("next");
    // 30 frames of 0.01 s pass the delayed call's 0.2 s while the load is still blocked at the
    // gate.
    w.step(30, 0.01f);
    EXPECT_EQ(w.activeSceneName(), "old");
    EXPECT_EQ(probe.count, 1); // delayed calls of the old scene still run
    EXPECT_FALSE(progress->done);

    release.set_value();
    // The reading thread finishes at a time of its own, so the test polls, sleeping 1 ms each
    // round. The bound makes a load that never arrives end in a failed check instead of an endless
    // loop.
    for (int i = 0; i < 1000 && w.activeSceneName() == "old"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        w.frame(0.01f);
    }
    EXPECT_EQ(w.activeSceneName(), "next");
    EXPECT_TRUE(progress->done);
    EXPECT_NE(w.findObject("Fresh"), nullptr);
}

TEST(Lifecycle, AWaitedBackgroundLoadSwitchesAtTheEndOfTheFrameItWasAskedIn) {
    World w;
    w.setBackgroundLoadsWaited(true);
    auto source = std::make_shared<GatedSource>();
    std::promise<void> release;
    source->gate = release.get_future().share();
    w.setSceneSource(source);
    w.startEmptyScene("old");
    w.frame(0.01f);
    auto progress = w.loadSceneAsync("next");
    // The reading thread lets go a little later; the frame waits for it.
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release.set_value();
    });
    // A frame that did not wait would be over long before the 20 ms are up, with the old scene
    // still active.
    w.frame(0.01f);
    // Join before leaving the test: destroying a thread that is still joinable terminates the
    // program.
    later.join();
    EXPECT_EQ(w.activeSceneName(), "next");
    EXPECT_TRUE(progress->done);
}
