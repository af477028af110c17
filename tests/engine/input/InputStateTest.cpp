/*
 * Exercises the input table that turns keys, gamepad, touch, wheel and sensor into named inputs
 * and axes. Events go straight into InputState. Held states and axis values can be read at once,
 * but pressed and released are edges that a world frame works out, so tests call frame() before
 * checking them. Several sources may drive one name, and a source mask picks out the share of
 * each.
 */
#include "engine/input/InputState.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace furrow;

namespace {

class InputTest : public ::testing::Test {
  protected:
    InputTest() : input(InputState::install(world)) { world.startEmptyScene("input"); }
    void frame() { world.frame(1.0f / 60.0f); }

    // Declared before input, because members are built in this order and installing the input
    // needs a finished world.
    World world;
    InputState& input;
};

} // namespace

TEST_F(InputTest, AnInputIsHeldWhileAnySourceHoldsIt) {
    input.keyDown("W");
    input.hold("throttle", InputSource::Touch);
    input.keyDown("Up");
    frame();
    EXPECT_TRUE(input.pressed("throttle"));
    // Two of the three holders let go here, and only the last one to leave ends the hold.
    input.keyUp("W");
    input.release("throttle", InputSource::Touch);
    frame();
    EXPECT_TRUE(input.held("throttle")) << "the Up key still holds it";
    EXPECT_FALSE(input.pressed("throttle"));
    EXPECT_FALSE(input.released("throttle"));
    EXPECT_TRUE(input.held("throttle", sourceBit(InputSource::Keyboard)));
    EXPECT_FALSE(input.held("throttle", sourceBit(InputSource::Touch)));
    // Lower case on purpose: it has to release the key that went down as "Up".
    input.keyUp("up");
    frame();
    EXPECT_FALSE(input.held("throttle"));
    EXPECT_TRUE(input.released("throttle"));
    frame();
    EXPECT_FALSE(input.released("throttle")) << "for one frame only";
}

TEST_F(InputTest, PressedAndReleasedLastOneFrameAndATapBetweenFramesCounts) {
    // The rows run in order on one input, so each starts from the state the row before left.
    // "release", for instance, needs the hold from "press".
    struct Case {
        const char* name;
        std::vector<const char*> between; // "+" holds, "-" releases, before the frame
        bool held, pressed, released;
    } cases[] = {
        {"press", {"+"}, true, true, false},
        {"keep holding", {}, true, false, false},
        {"release", {"-"}, false, false, true},
        {"nothing", {}, false, false, false},
        {"tap", {"+", "-"}, false, true, true},
        {"take again", {"+"}, true, true, false},
        {"let go and take again at once", {"-", "+"}, true, true, true},
    };
    for (const Case& c : cases) {
        for (const char* op : c.between) {
            *op == '+' ? input.hold("horn") : input.release("horn");
        }
        frame();
        EXPECT_EQ(input.held("horn"), c.held) << c.name;
        EXPECT_EQ(input.pressed("horn"), c.pressed) << c.name;
        EXPECT_EQ(input.released("horn"), c.released) << c.name;
    }
}

TEST_F(InputTest, AxesAddHeldInputsAndAnalogSourcesWithinTheirRange) {
    EXPECT_EQ(input.axis("steer"), 0.0f);
    input.keyDown("Left");
    EXPECT_EQ(input.axis("steer"), -1.0f);
    input.keyDown("D");
    EXPECT_EQ(input.axis("steer"), 0.0f) << "left and right together cancel";
    input.keyUp("left");
    EXPECT_EQ(input.axis("steer"), 1.0f);
    input.keyUp("d");

    // The stick has a dead zone of 0.15 and the rest is stretched to full range: 0.575 gives
    // (0.575 - 0.15) / 0.85 = 0.5. At 2.0 the result is clamped to 1.
    struct Case {
        float stick, expected;
    } sticks[] = {{0.1f, 0.0f}, {-0.15f, 0.0f}, {0.575f, 0.5f}, {-1.0f, -1.0f}, {2.0f, 1.0f}};
    for (const Case& c : sticks) {
        input.gamepadAxis("leftx", c.stick);
        EXPECT_NEAR(input.axis("steer"), c.expected, 1e-5f) << "stick at " << c.stick;
    }
    input.gamepadAxis("leftx", 0.575f);
    input.setAxis("steer", 0.8f, InputSource::Wheel);
    // The stick's 0.5 and the wheel's 0.8 add up to 1.3 before the clamp; the masks below show
    // each share unclamped.
    EXPECT_FLOAT_EQ(input.axis("steer"), 1.0f) << "clamped";
    EXPECT_FLOAT_EQ(input.axis("steer", sourceBit(InputSource::Gamepad)), 0.5f);
    EXPECT_FLOAT_EQ(input.axis("steer", sourceBit(InputSource::Wheel)), 0.8f);

    input.gamepadAxis("righttrigger", 0.575f);
    input.setAxis("tilt", -0.3f, InputSource::Sensor);
    EXPECT_FLOAT_EQ(input.axis("throttle"), 0.5f);
    EXPECT_FLOAT_EQ(input.axis("tilt"), -0.3f);
    input.hold("throttle", InputSource::Touch);
    EXPECT_FLOAT_EQ(input.axis("throttle"), 1.0f) << "never above 1";
    input.setAxis("brake", -1.0f);
    EXPECT_FLOAT_EQ(input.axis("brake"), 0.0f) << "never below 0";
    EXPECT_FLOAT_EQ(input.axis("no such axis"), 0.0f);

    // Only the gamepad's 0.5 goes, and the wheel's 0.8 stays.
    input.releaseAll(InputSource::Gamepad);
    EXPECT_FLOAT_EQ(input.axis("steer"), 0.8f);
}

TEST_F(InputTest, TheGameBindsItsOwnKeysInTheOneTable) {
    input.bindings().bind(InputDevice::Key, "Escape", "back");
    input.bindings().bind(InputDevice::GamepadButton, "start", "back");
    input.keyDown("ESCAPE");
    frame();
    // Input names ignore case as key names do: bound as "back", asked for as "Back".
    EXPECT_TRUE(input.pressed("Back"));
    // The button goes down before the key comes up, so at least one source holds the input
    // throughout.
    input.gamepadButton("Start", true);
    input.keyUp("escape");
    frame();
    EXPECT_TRUE(input.held("back"));
    EXPECT_FALSE(input.released("back")) << "handed from key to button without a gap";

    input.bindings().unbind(InputDevice::Key, "W");
    input.keyDown("W");
    EXPECT_FALSE(input.held("throttle"));
    input.keyDown("unbound key");
    // A key without a binding does not become an input under its own name.
    EXPECT_FALSE(input.held("unbound key"));

    // A button bound to an axis drives it to its full value while held.
    input.gamepadButton("b", true);
    EXPECT_FLOAT_EQ(input.axis("brake"), 1.0f);
    input.gamepadButton("b", false);
    EXPECT_FLOAT_EQ(input.axis("brake"), 0.0f);
}
