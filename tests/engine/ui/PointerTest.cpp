/*
 * Sends presses, moves and releases through the event system and checks which control reacts, what
 * gets selected and which bindings or drag handlers run. A pointer id stands for a finger, and its
 * press is followed until the release with the same id. Results are read from the scene's probe,
 * whose notes have the form "argument@selected object", or from probes placed on the dragged
 * objects. Several tests step the world by a frame on purpose, because a button acts only once in
 * a frame.
 */
#include "UiTestTypes.h"

#include "engine/ui/HoldButton.h"
#include "engine/ui/Text.h"

#include <functional>
#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::uitest;

namespace {

// Middle of the starting 1280×720 screen, where canvas units equal pixels.
constexpr Vec2 kMiddle{640, 360};

// Overlapping controls at the middle of the screen. Bottom to top: Lower, its child Inner, then
// Upper (a later sibling of Lower), then Overlay on a canvas with a higher sortOrder that comes
// first in the scene.
struct Stack : UiScene {
    // These members are initialised from top to bottom, after the UiScene base they use. The order
    // matters: a parent must exist before its child, and Upper must be created after Lower to lie
    // above it.
    Object& top = canvas("Top", 5);
    Object& main = canvas("Main", 0);
    Button& lower = button("Lower", main, kMiddle, {400, 300});
    // Relative to Lower's bottom-left corner, {200, 150} is the centre of its 400×300 area, so
    // Inner also lies at the middle of the screen.
    Button& inner = button("Inner", lower.object(), {200, 150}, {100, 100});
    Button& upper = button("Upper", main, kMiddle);
    Button& overlay = button("Overlay", top, kMiddle, {50, 50});
};

} // namespace

TEST(UiPointer, PressGoesToTheTopmostControlThatCatchesIt) {
    struct Case {
        const char* name;
        // May be left empty to use the stack unchanged; calling an empty std::function would
        // throw, which is why the loop tests it first.
        std::function<void(Stack&)> change;
        Vec2 at;
        const char* clicked; // "" when nothing is clicked
    };
    const Case cases[] = {
        {"higher canvas wins", {}, kMiddle, "Overlay@Overlay"},
        {"later sibling above the earlier one's child", [](Stack& s) { s.overlay.object().setActive(false); },
         kMiddle, "Upper@Upper"},
        {"inactive objects let the press through",
         [](Stack& s) {
             s.top.setActive(false);
             s.upper.object().setActive(false);
         },
         kMiddle, "Inner@Inner"},
        {"an image that is no raycast target lets it through",
         [](Stack& s) {
             s.top.setActive(false);
             s.upper.object().getComponent<Image>()->raycastTarget = false;
         },
         kMiddle, "Inner@Inner"},
        {"a disabled image lets it through",
         [](Stack& s) {
             s.top.setActive(false);
             s.upper.object().getComponent<Image>()->setEnabled(false);
         },
         kMiddle, "Inner@Inner"},
        {"a disabled canvas lets it through",
         [](Stack& s) { s.top.getComponent<Canvas>()->setEnabled(false); }, kMiddle, "Upper@Upper"},
        {"a non-interactable control catches the press and does nothing",
         [](Stack& s) {
             // With Overlay gone, Upper is on top and still catches the press while it cannot act.
             // Inner and Lower beneath it must stay silent.
             s.top.setActive(false);
             s.upper.interactable = false;
         },
         kMiddle, ""},
        {"outside the upper control the lower one is hit",
         [](Stack& s) { s.top.setActive(false); },
         {kMiddle.x + 150, kMiddle.y},
         "Lower@Lower"},
        {"a sort order below the other canvas puts it underneath",
         [](Stack& s) { s.top.getComponent<Canvas>()->sortOrder = -1; }, kMiddle, "Upper@Upper"},
        {"nothing there", {}, {5, 5}, ""},
    };
    for (const auto& c : cases) {
        // A fresh stack for each case, so switched-off objects, the selection and the once-a-frame
        // limit cannot leak into the next one.
        Stack s;
        if (c.change) {
            c.change(s);
        }
        s.tap(c.at);
        std::vector<std::string> expected;
        if (*c.clicked) {
            expected.push_back(c.clicked);
        }
        EXPECT_EQ(s.probe.calls, expected) << c.name;
    }
}

TEST(UiPointer, PressSelectsBeforeBindingsAndPressingNothingClearsTheSelection) {
    Stack s;
    // Takes Overlay away, which leaves Upper as the topmost control in the middle.
    s.top.setActive(false);
    s.events.pointerDown(0, kMiddle);
    // Selection happens on the press, before any click; the "@Upper" in the note below shows that
    // it still held when the binding ran.
    EXPECT_EQ(s.events.selected(), &s.upper);
    EXPECT_TRUE(s.upper.pressed());
    s.events.pointerUp(0, kMiddle);
    EXPECT_FALSE(s.upper.pressed());
    EXPECT_EQ(s.probe.calls, std::vector<std::string>{"Upper@Upper"});
    s.tap({5, 5});
    EXPECT_EQ(s.events.selected(), nullptr);
}

TEST(UiPointer, ClickNeedsPressAndReleaseOnTheSameControl) {
    Stack s;
    s.top.setActive(false);
    // x is 790 here: outside Upper, which spans 540 to 740, but inside Lower, which spans 440 to
    // 840.
    Vec2 onLower{kMiddle.x + 150, kMiddle.y};
    s.events.pointerDown(0, kMiddle);
    s.events.pointerUp(0, onLower); // slid off Upper onto Lower
    s.events.pointerDown(0, kMiddle);
    s.events.pointerUp(0, {5, 5}); // slid off everything
    EXPECT_TRUE(s.probe.calls.empty());
    // Sliding away and back still clicks.
    s.events.pointerDown(0, kMiddle);
    // Leaving the control does not cancel the press; only the place of the release decides.
    s.events.pointerMove(0, onLower);
    s.events.pointerUp(0, kMiddle);
    EXPECT_EQ(s.probe.calls, std::vector<std::string>{"Upper@Upper"});
    // A control that stops being interactable while held does not click.
    s.events.pointerDown(0, kMiddle);
    // Being interactable is checked again at the release, so the press that began properly adds no
    // second call.
    s.upper.interactable = false;
    s.events.pointerUp(0, kMiddle);
    EXPECT_EQ(s.probe.calls.size(), 1u);
}

TEST(UiPointer, AButtonActsOnceAFrameHoweverManyFingersClickIt) {
    Stack s;
    s.top.setActive(false);
    // Two fingers, then the driver's click, all in one frame: one click.
    s.events.pointerDown(1, kMiddle);
    s.events.pointerDown(2, kMiddle);
    s.events.pointerUp(1, kMiddle);
    s.events.pointerUp(2, kMiddle);
    // Returns true although the binding does not run again: the click was accepted, but Upper has
    // already acted in this frame.
    EXPECT_TRUE(s.events.click(s.upper.object()));
    EXPECT_EQ(s.probe.calls, std::vector<std::string>{"Upper@Upper"});
    // Another button in the same frame is its own; the next frame clicks again.
    s.events.click(s.lower.object());
    s.world.frame(0.02f);
    s.events.click(s.upper.object());
    EXPECT_EQ(s.probe.calls, (std::vector<std::string>{"Upper@Upper", "Lower@Lower", "Upper@Upper"}));
}

TEST(UiPointer, PressOnAChildGraphicGoesToTheControlAbove) {
    UiScene s;
    Object& c = s.canvas("Canvas");
    Button& play = s.button("Play", c, kMiddle);
    Object& label = s.rect("Label", play.object(), {100, 50}, {180, 40});
    label.addComponent<Text>()->text = "Play";
    // With the button's own image out of the way, only the label can catch the tap, and the press
    // then climbs to the button on its parent.
    play.object().getComponent<Image>()->raycastTarget = false;
    s.tap(kMiddle);
    EXPECT_EQ(s.probe.calls, std::vector<std::string>{"Play@Play"});
    // The raycast reports the graphic that was hit, not the control that ends up handling the
    // press.
    EXPECT_EQ(s.events.raycast(kMiddle).graphic, label.getComponent<Text>());
}

TEST(UiPointer, DriverClickHonoursActiveAndInteractable) {
    UiScene s;
    Object& c = s.canvas("Canvas");
    Button& ok = s.button("Ok", c, kMiddle);
    Object& plain = s.rect("Plain", c, {100, 100}, {50, 50});
    EXPECT_TRUE(s.events.click(ok.object()));
    EXPECT_EQ(s.probe.calls, std::vector<std::string>{"Ok@Ok"});

    // From here the click is refused for one reason at a time: not interactable, disabled, an
    // inactive parent, and an object with no control on it. Each condition is undone before the
    // next, so a refusal has a single cause.
    ok.interactable = false;
    EXPECT_FALSE(s.events.click(ok.object()));
    ok.interactable = true;
    ok.setEnabled(false);
    EXPECT_FALSE(s.events.click(ok.object()));
    ok.setEnabled(true);
    c.setActive(false);
    EXPECT_FALSE(s.events.click(ok.object()));
    c.setActive(true);
    EXPECT_FALSE(s.events.click(plain));
    // Covered by another control: the driver still reaches it (in a later frame: a button acts
    // once a frame).
    s.button("Cover", c, kMiddle);
    s.world.frame(0.02f);
    EXPECT_TRUE(s.events.click(ok.object()));
    // Two notes from Ok and none from Cover: the click went straight to its target without looking
    // at what lies on top.
    EXPECT_EQ(s.probe.calls, (std::vector<std::string>{"Ok@Ok", "Ok@Ok"}));
}

TEST(UiPointer, BindingThatCannotRunIsLoggedAndTheRestRun) {
    UiScene s;
    Object& c = s.canvas("Canvas");
    Button& b = s.button("Go", c, kMiddle);
    Object& gone = s.scene.createObject("Gone");
    auto* target = gone.addComponent<UiTestProbe>();
    Binding toGone;
    ASSERT_EQ(resolveBindingTarget(&gone, "Note", toGone), "");
    toGone.arg = std::string("x");
    // Placed first, so that the button's own binding runs only if the failed one does not end the
    // list.
    b.onClick.insert(b.onClick.begin(), toGone);
    (void)target;
    gone.destroy();
    s.world.frame(0.01f);
    // Empties the log, so that the lines read after the tap come from the tap alone.
    s.world.log().takeNew();
    s.tap(kMiddle);
    EXPECT_EQ(s.probe.calls, std::vector<std::string>{"Go@Go"});
    auto lines = s.world.log().takeNew();
    // Must stop the test on a wrong count, because the lines below read the first entry.
    ASSERT_EQ(lines.size(), 1u);
    // The message names the control by its path and the binding by its position in the list,
    // enough to find it in a scene.
    EXPECT_NE(lines[0].find("Button 'Canvas/Go' onClick[0]"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("binding target is gone"), std::string::npos) << lines[0];
}

TEST(UiPointer, DragsGoToTheBehavioursOnThePressedObject) {
    UiScene s;
    Object& c = s.canvas("Canvas");
    Object& wheel = s.rect("Wheel", c, {200, 200}, {200, 200});
    wheel.addComponent<Image>();
    auto& wheelProbe = *wheel.addComponent<UiTestProbe>();
    // The probe shares an object with a button, so drags are delivered next to a control as well
    // as on a plain image.
    auto& probeOnButton = *s.button("Horn", c, {900, 200}).object().addComponent<UiTestProbe>();

    // Held without moving: no drag at all.
    s.tap({200, 200});
    EXPECT_TRUE(wheelProbe.drags.empty());
    EXPECT_TRUE(wheelProbe.ends.empty());

    s.events.pointerDown(3, {200, 200});
    s.events.pointerDown(4, {900, 200}); // another finger on the horn meanwhile
    s.events.pointerMove(3, {210, 200});
    s.events.pointerMove(3, {210, 200}); // no movement, no event
    s.events.pointerMove(3, {400, 500}); // far outside the wheel: still its drag
    s.events.pointerMove(4, {905, 200});
    s.events.pointerUp(3, {400, 505});
    // Three moves by finger 3 but two drags, as the repeated position is dropped.
    ASSERT_EQ(wheelProbe.drags.size(), 2u);
    EXPECT_EQ(wheelProbe.drags[0].delta, (Vec2{10, 0}));
    EXPECT_EQ(wheelProbe.drags[1].position, (Vec2{400, 500}));
    // Measured from the previous position, not from the press: 400 - 210 = 190 and 500 - 200 =
    // 300.
    EXPECT_EQ(wheelProbe.drags[1].delta, (Vec2{190, 300}));
    EXPECT_EQ(wheelProbe.drags[1].pointerId, 3);
    ASSERT_EQ(wheelProbe.ends.size(), 1u);
    // The last step from y 500 to 505 arrives with the end of the drag and makes no extra drag
    // event.
    EXPECT_EQ(wheelProbe.ends[0].position, (Vec2{400, 505}));
    ASSERT_EQ(probeOnButton.drags.size(), 1u);
    // Finger 3 lifting must not end the drag that finger 4 still has on the horn.
    EXPECT_TRUE(probeOnButton.ends.empty());
    EXPECT_TRUE(s.events.isPointerDown(4));

    // A disabled behaviour gets nothing.
    probeOnButton.setEnabled(false);
    // The probe was switched off in the middle of its drag, so it gets neither this move nor the
    // end that follows.
    s.events.pointerMove(4, {920, 200});
    s.events.pointerUp(4, {920, 200});
    EXPECT_EQ(probeOnButton.drags.size(), 1u);
    EXPECT_TRUE(probeOnButton.ends.empty());
}

TEST(UiPointer, HoldButtonsReportPressAndReleaseForEachFingerSeparately) {
    UiScene s;
    Object& c = s.canvas("Canvas");
    auto hold = [&](const std::string& name, Vec2 at) -> HoldButton& {
        Object& o = s.rect(name, c, at, {150, 150});
        // The image is what catches the press; the hold button only reacts to it.
        o.addComponent<Image>();
        auto* h = o.addComponent<HoldButton>();
        h->onPointerDown.push_back(s.bind("Note", name + " down"));
        h->onPointerUp.push_back(s.bind("Note", name + " up"));
        return *h;
    };
    HoldButton& gas = hold("Gas", {1100, 150});
    HoldButton& brake = hold("Brake", {180, 150});

    s.events.pointerDown(1, {1100, 150});
    s.events.pointerDown(2, {180, 150});
    EXPECT_TRUE(gas.pressed());
    EXPECT_TRUE(brake.pressed());
    s.events.pointerUp(2, {180, 150});
    EXPECT_TRUE(gas.pressed());
    EXPECT_FALSE(brake.pressed());
    // A second finger on the held pedal, then both let go: one down, one up.
    s.events.pointerDown(3, {1120, 160});
    s.events.pointerUp(1, {1100, 150});
    // The pedal stays down until the last finger leaves it, whichever finger pressed first.
    EXPECT_TRUE(gas.pressed());
    s.events.pointerUp(3, {1120, 160});
    EXPECT_FALSE(gas.pressed());
    // Pressing the brake moved the selection there, and finger 3 moved it back to the gas; that is
    // why the last note ends in "@Gas".
    EXPECT_EQ(s.probe.calls,
              (std::vector<std::string>{"Gas down@Gas", "Brake down@Brake", "Brake up@Brake", "Gas up@Gas"}));

    // Hidden while held: no longer pressed, and no up when the finger lifts.
    s.probe.calls.clear();
    s.events.pointerDown(1, {1100, 150});
    // Hiding ends the press at once. Showing the pedal again does not bring the press back, so
    // lifting the finger reports nothing.
    gas.object().setActive(false);
    EXPECT_FALSE(gas.pressed());
    gas.object().setActive(true);
    s.events.pointerUp(1, {1100, 150});
    EXPECT_FALSE(gas.pressed());
    EXPECT_EQ(s.probe.calls, std::vector<std::string>{"Gas down@Gas"});
}
