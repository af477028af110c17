/*
 * Checks the text commands that scripts use to control the game, by passing them straight to
 * Driver::execute in the same process and comparing the complete answers. Each test gets a fresh
 * World with a small scene and a Driver on top of it, and a counter component registered by name
 * gives the commands fields and operations to reach. Commands within a test share that world, so
 * earlier ones set up what later ones read. One test swaps in a store that reports itself as not
 * durable, to see that the answers say so.
 */
#include "app/Driver.h"

#include "engine/core/Behaviour.h"
#include "engine/core/MemoryStore.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace furrow;
using furrow::app::Driver;

namespace {

// Its fields cover an integer, a float, a string and an object reference, so get and set are tried
// on different kinds of value. ticks counts the frames in which update ran.
class AppTestCounter : public Behaviour {
  public:
    int ticks = 0;
    float speed = 1.5f;
    std::string label = "hello";
    Ref<Object> target;
    void update() override { ++ticks; }
    void Reset() { ticks = 0; }
    void SetSpeed(float s) { speed = s; }
    void Say(std::string s) {
        label = s;
        world().log().line("said " + s);
    }
};

} // namespace

// The strings are the names that commands use after the dot, as in AppTestCounter.speed. A member
// left out here cannot be reached by the driver.
FURROW_TYPE(AppTestCounter) {
    t.field("ticks", &AppTestCounter::ticks);
    t.field("speed", &AppTestCounter::speed);
    t.field("label", &AppTestCounter::label);
    t.field("target", &AppTestCounter::target);
    t.op("Reset", &AppTestCounter::Reset);
    t.op("SetSpeed", &AppTestCounter::SetSpeed);
    t.op("Say", &AppTestCounter::Say);
}

namespace {
struct DriverFixture : ::testing::Test {
    World world;
    // Must stay below world, which it is built on: members are constructed in this order and
    // destroyed in reverse. At 0.02 s a frame, a wait of 0.1 is 5 frames.
    Driver driver{world, 0.02f};
    DriverFixture() {
        world.log().setEcho(false);
        Scene& s = world.startEmptyScene("fixture");
        Object& root = s.createObject("Root");
        Object& logic = s.createObject("Logic", &root);
        logic.addComponent<AppTestCounter>();
        // Serves two purposes: an inactive object for the active command, and one without a
        // counter for the error cases.
        Object& hidden = s.createObject("Hidden", &root);
        hidden.setActive(false);
    }
};
} // namespace

TEST_F(DriverFixture, ScriptedRun) {
    // The order matters, as the steps build on each other. step and wait answer with the frame
    // count since the start: 3, then 3 + 5 = 8, then 13. Reset clears only ticks, so the last get
    // gives 5. Reading the log also empties it, so the second log answers with an empty list.
    struct Step {
        const char* command;
        const char* answer;
    } script[] = {
        {"scene", "ok fixture"},
        {"step 3", "ok 3"},
        {"get Root/Logic AppTestCounter.ticks", "ok 3"},
        {"wait 0.1", "ok 8"},
        {"get //Logic AppTestCounter.ticks", "ok 8"},
        {"call :AppTestCounter AppTestCounter.Reset", "ok"},
        {"get Root/Logic AppTestCounter.ticks", "ok 0"},
        {"call Root/Logic AppTestCounter.SetSpeed 2.5", "ok"},
        {"get Root/Logic AppTestCounter.speed", "ok 2.5"},
        {"call Root/Logic AppTestCounter.Say \"two words\"", "ok"},
        {"get Root/Logic AppTestCounter.label", "ok two words"},
        {"log", "ok [\"said two words\"]"},
        {"log", "ok []"},
        {"get Root/Logic AppTestCounter.target", "ok none"},
        {"set Root/Logic AppTestCounter.target Root/Hidden", "ok"},
        {"get Root/Logic AppTestCounter.target", "ok Root/Hidden"},
        {"set Root/Logic AppTestCounter.speed 4", "ok"},
        {"active Root/Hidden", "ok false"},
        {"active //Logic", "ok true"},
        {"find Hidden", "ok Root/Hidden"},
        {"pref coins", "ok absent"},
        {"pref-set coins 250", "ok"},
        {"pref coins", "ok 250"},
        {"pref-clear", "ok"},
        {"pref coins", "ok absent"},
        {"timescale", "ok 1.0"},
        {"timescale 0", "ok 0.0"},
        {"step 5", "ok 13"},
        {"get Root/Logic AppTestCounter.ticks", "ok 5"}, // update still runs at time scale 0
    };
    for (const auto& s : script) {
        EXPECT_EQ(driver.execute(s.command), s.answer) << s.command;
    }
    EXPECT_FALSE(driver.quitRequested());
    EXPECT_EQ(driver.execute("quit"), "ok");
    EXPECT_TRUE(driver.quitRequested());
}

TEST_F(DriverFixture, MalformedCommandsAnswerErrorAndTheGameGoesOn) {
    struct Case {
        const char* command;
        const char* answer;
    } cases[] = {
        {"", "error empty command"},
        {"jump", "error unknown command 'jump'"},
        {"step", "error usage: step N"},
        {"step -2", "error step: '-2' is not a frame count"},
        {"step 1e3", "error step: '1e3' is not a frame count"},
        {"wait soon", "error wait: 'soon' is not a number of seconds"},
        {"get Nowhere AppTestCounter.ticks", "error no object 'Nowhere'"},
        {"get Root/Logic ticks", "error expected Type.member, got 'ticks'"},
        {"get Root/Logic Nope.ticks", "error no type 'Nope'"},
        {"get Root/Hidden AppTestCounter.ticks", "error object 'Root/Hidden' has no AppTestCounter"},
        {"get Root/Logic AppTestCounter.nope", "error AppTestCounter has no field 'nope'"},
        {"set Root/Logic AppTestCounter.ticks many", "error AppTestCounter.ticks: expected an integer"},
        {"set Root/Logic AppTestCounter.target Nowhere", "error AppTestCounter.target: no object 'Nowhere'"},
        {"call Root/Logic AppTestCounter.SetSpeed fast", "error SetSpeed takes a number"},
        {"call Root/Logic AppTestCounter.Reset 3", "error Reset takes no argument"},
        {"call Root/Logic AppTestCounter.Fly", "error AppTestCounter has no operation 'Fly'"},
        {"pref-set coins lots", "error pref-set: 'lots' is not a 32-bit integer"},
        {"pref-set coins 99999999999", "error pref-set: '99999999999' is not a 32-bit integer"},
        {"text Root/Logic", "error object 'Root/Logic' has no Text"},
        {"call \"Root/Logic", "error unclosed quote"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(driver.execute(c.command), c.answer) << c.command;
    }
    // The answer is 1, so none of the rejected commands ran a frame, not even the malformed step
    // and wait lines.
    EXPECT_EQ(driver.execute("step 1"), "ok 1");
}

namespace {
// A store whose disk refuses everything: values live for the run only.
class AppTestRefusingStore final : public IntStore {
  public:
    std::int32_t getOr(std::string_view key, std::int32_t fallback) const override {
        return memory_.getOr(key, fallback);
    }
    bool has(std::string_view key) const override { return memory_.has(key); }
    void set(std::string_view key, std::int32_t value) override { memory_.set(key, value); }
    void clearAll() override { memory_.clearAll(); }
    // The only difference from a plain memory store: set and clearAll take effect, but the store
    // says that nothing was saved.
    bool durable() const override { return false; }

  private:
    MemoryStore memory_;
};
} // namespace

TEST_F(DriverFixture, AStoreThatDidNotReachTheDiskAnswersError) {
    // The driver already exists at this point, so its pref commands have to reach the store
    // through the world at the time of each call.
    world.setStore(std::make_unique<AppTestRefusingStore>());
    EXPECT_EQ(driver.execute("pref-set coins 5"),
              "error pref-set: coins is kept for this run only: the store cannot be saved (see log)");
    // The error above was about saving only: the value itself was taken and can be read back.
    EXPECT_EQ(driver.execute("pref coins"), "ok 5");
    EXPECT_EQ(driver.execute("pref-clear"),
              "error pref-clear: cleared for this run only: the store cannot be saved (see log)");
}
