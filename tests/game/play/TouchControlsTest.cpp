/*
 * Drives the on-screen controls of level 2 with pointer events and checks what reaches the input
 * state and the driving kit. The fixture stores the level number, loads the scene and closes the
 * objective panel before a test starts. Each press, drag and release then carries a pointer id,
 * and frames run in between, because the kit's values are read only after a frame has taken up the
 * change.
 */
#include "PlayTestWorld.h"
#include "engine/input/InputState.h"
#include "engine/ui/UiLayout.h"
#include "game/play/TouchDriveControls.h"

namespace furrowdale::playtest {
namespace {

const std::string kTouch = "LevelUI/MainCanvas/TouchControls";
const std::string kTilt = "LevelUI/MainCanvas/TiltControls";
const std::string kWheelSet = "LevelUI/MainCanvas/SteerControls";

struct TouchLevel : PlayTestWorld {
    TouchLevel() {
        prefs().set(prefs::LevelReal, 2);
        load("2");
        click(ui::kObjectiveClose);
    }
    // Pointer events take screen coordinates, so positions come from the control's own rectangle
    // and no pixel numbers are written into the tests.
    furrow::Vec2 centre(const std::string& path) { return furrow::screenRectOf(at(path)).center(); }
    furrow::InputState& input() { return furrow::InputState::install(w); }
};

TEST(PlayTouchControls, TheGasPedalDrivesTheTractorWhileHeld) {
    TouchLevel t;
    auto& events = furrow::EventSystem::of(t.w);
    const furrow::Vec3 start = t.at("Vehicles/Tractor0").transform().position();
    events.pointerDown(3, t.centre(kTouch + "/Accelerate"));
    t.run(2.0f);
    EXPECT_TRUE(t.input().held("throttle"));
    EXPECT_GT(t.kit->activeSpeed(), 5);
    EXPECT_GT(t.at("Vehicles/Tractor0").transform().position().z, start.z + 2);
    events.pointerUp(3, t.centre(kTouch + "/Accelerate"));
    t.w.frame(t.frameSeconds);
    EXPECT_FALSE(t.input().held("throttle"));

    // Steering buttons count in the touch mode only.
    events.pointerDown(4, t.centre(kTouch + "/Right"));
    t.w.frame(t.frameSeconds);
    EXPECT_FLOAT_EQ(t.kit->playerControls().steer, 1);
    events.pointerUp(4, t.centre(kTouch + "/Right"));
    t.w.frame(t.frameSeconds);
    EXPECT_FLOAT_EQ(t.kit->playerControls().steer, 0);
}

TEST(PlayTouchControls, TheModeShowsItsOwnControlsAndTheWheelSteersByDrag) {
    TouchLevel t;
    EXPECT_TRUE(t.shown(kTouch));
    EXPECT_FALSE(t.shown(kWheelSet));
    t.logic().ChangeControls("Steering");
    t.w.frame(t.frameSeconds);
    EXPECT_FALSE(t.shown(kTouch));
    EXPECT_FALSE(t.shown(kTilt));
    EXPECT_TRUE(t.shown(kWheelSet));

    auto& events = furrow::EventSystem::of(t.w);
    const furrow::Vec2 c = t.centre(kWheelSet + "/Wheel");
    // The wheel measures a drag in canvas units while the pointer moves in screen units, so the 80
    // units below are multiplied by this scale.
    const float scale = furrow::uiScaleOf(t.at(kWheelSet + "/Wheel"));
    events.pointerDown(1, c);
    events.pointerMove(1, c + furrow::Vec2{80 * scale, 0}); // half of a full lock
    t.w.frame(t.frameSeconds);
    EXPECT_NEAR(t.kit->playerControls().steer, 0.5f, 1e-3f);
    // The angle reads from 0 to 360, so a clockwise turn of 60 degrees comes back as 360 - 60 =
    // 300.
    EXPECT_NEAR(t.at(kWheelSet + "/Wheel").transform().localEulerAngles().z, 300, 0.1f); // 60 to the right
    events.pointerUp(1, c);
    t.w.frame(t.frameSeconds);
    EXPECT_FLOAT_EQ(t.kit->playerControls().steer, 0);

    t.logic().ChangeControls("tilt");
    t.w.frame(t.frameSeconds);
    EXPECT_TRUE(t.shown(kTilt));
    EXPECT_FALSE(t.shown(kWheelSet));
}

} // namespace
} // namespace furrowdale::playtest
