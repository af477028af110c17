/*
 * Feeds hand-made SDL events to SdlInput and checks what comes out in the interface, the input
 * table and the focus subscribers. Mouse and finger events must land on the right control after a
 * change of units and a flip of y. Keys and gamepad go through the binding table, and window
 * events release inputs or resize the interface. No real window is needed, since the geometry
 * comes from a callback that returns kGeometry. The helpers take pixel positions from the bottom
 * left and convert them to what SDL would report.
 */
#include "engine/input/SdlInput.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/AppFocus.h"
#include "engine/input/InputState.h"
#include "engine/input/OnScreenInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

#include <SDL2/SDL.h> // the test program does not get SDL's include path

#include <gtest/gtest.h>

using namespace furrow;

namespace {

// A high-density window: 640 x 360 in window coordinates, 1280 x 720 pixels.
constexpr WindowGeometry kGeometry{{640, 360}, {1280, 720}};

class SdlInputTest : public ::testing::Test {
  protected:
    // The world, scene and input below are already built when this body runs, so it can use them.
    SdlInputTest() {
        world.log().setEcho(false);
        // Set in pixels, not window coordinates, so the canvas is 1280 x 720 and the positions
        // given to control() fit on it.
        UiScreen::of(world).setSize(kGeometry.pixels);
        canvas = &scene.createObject("Canvas");
        canvas->addComponent<Canvas>();
    }

    // An image at a place on the 1280 x 720 canvas (bottom-left anchors), whose fill amount
    // the bindings below set, so each call shows.
    Image& control(const std::string& name, Vec2 centre) {
        Object& o = scene.createObject(name, canvas);
        auto* rt = o.addComponent<RectTransform>();
        // With both anchors in the bottom-left corner, anchoredPosition counts in pixels from
        // there and sizeDelta is the control's full size.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = {200, 100};
        auto* img = o.addComponent<Image>();
        img->fillAmount = 0;
        return *img;
    }
    Binding setFill(Image& target, float amount) {
        Binding b;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(resolveBindingTarget(&target.object(), "setFillAmount", b), "");
        b.arg = amount;
        return b;
    }
    // The window position of a pixel given bottom-left first, as SDL reports the mouse.
    static Vec2 windowAt(Vec2 pixel) { return {pixel.x / 2, (720 - pixel.y) / 2}; }

    // Pass SDL_TOUCH_MOUSEID as which to imitate a mouse event that SDL made from a touch.
    void mouse(Uint32 type, Vec2 pixel, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        Vec2 w = windowAt(pixel);
        e.button.x = static_cast<Sint32>(w.x);
        e.button.y = static_cast<Sint32>(w.y);
        input.handle(e);
    }
    void finger(Uint32 type, SDL_FingerID id, Vec2 pixel) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        // Finger positions are fractions of the window with y from the top: pixel {1100, 150}
        // becomes about {0.86, 0.79}. The touch device stays the same, so only the finger id tells
        // fingers apart.
        e.tfinger.x = pixel.x / 1280;
        e.tfinger.y = 1 - pixel.y / 720;
        input.handle(e);
    }
    void key(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        // Only the scancode is filled in, so the key has to be recognised by its place on the
        // keyboard and not by its symbol.
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        input.handle(e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        input.handle(e);
    }
    static Vec2 centreOf(const Image& img) {
        // Read from the control's own layout, so tests aim at where it really is on the screen.
        return img.object().getComponent<RectTransform>()->screenRect().center();
    }

    // The order matters: the scene, the state and the input are all initialised from world, which
    // must come first.
    World world;
    Scene& scene = world.startEmptyScene("input");
    InputState& state = InputState::install(world);
    SdlInput input{world, [] { return kGeometry; }, false};
    Object* canvas = nullptr;
};

} // namespace

TEST_F(SdlInputTest, AClickAtAButtonsPlaceRunsItsBindingAndANonInteractableOneDoesNot) {
    Image& play = control("Play", {300, 600});
    play.object().addComponent<Button>()->onClick.push_back(setFill(play, 0.5f));
    Image& locked = control("Locked", {900, 100});
    auto* lockedButton = locked.object().addComponent<Button>();
    lockedButton->onClick.push_back(setFill(locked, 0.5f));
    lockedButton->interactable = false;

    // Pixel centres from the top of the window: a missing y flip would miss both.
    mouse(SDL_MOUSEBUTTONDOWN, centreOf(play));
    mouse(SDL_MOUSEBUTTONUP, centreOf(play));
    EXPECT_FLOAT_EQ(play.fillAmount, 0.5f);
    // The same click as above, so only interactable = false can be what stops the binding.
    mouse(SDL_MOUSEBUTTONDOWN, centreOf(locked));
    mouse(SDL_MOUSEBUTTONUP, centreOf(locked));
    EXPECT_FLOAT_EQ(locked.fillAmount, 0.0f);

    // Mouse events SDL makes up from a finger are not a second pointer.
    play.fillAmount = 0;
    // The place and button are the ones that worked before; only the mouse id differs, and the
    // fill must stay at 0.
    mouse(SDL_MOUSEBUTTONDOWN, centreOf(play), SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, centreOf(play), SDL_TOUCH_MOUSEID);
    EXPECT_FLOAT_EQ(play.fillAmount, 0.0f);
}

TEST_F(SdlInputTest, FingersHoldButtonsOnTheirOwn) {
    Image& gas = control("Gas", {1100, 150});
    auto* gasHold = gas.object().addComponent<HoldButton>();
    // Three fill values tell the stages apart: 0 untouched, 1 while held, 0.25 after letting go.
    gasHold->onPointerDown.push_back(setFill(gas, 1));
    gasHold->onPointerUp.push_back(setFill(gas, 0.25f));
    Image& left = control("Left", {150, 150});
    auto* leftHold = left.object().addComponent<HoldButton>();

    finger(SDL_FINGERDOWN, 1001, centreOf(gas));
    finger(SDL_FINGERDOWN, 55, centreOf(left));
    EXPECT_TRUE(gasHold->pressed());
    EXPECT_TRUE(leftHold->pressed());
    EXPECT_FLOAT_EQ(gas.fillAmount, 1.0f);
    // SDL's finger ids, 1001 and 55, are mapped to small pointer numbers: here 1 and 2, in the
    // order the fingers came down.
    EXPECT_TRUE(EventSystem::of(world).isPointerDown(1));
    EXPECT_TRUE(EventSystem::of(world).isPointerDown(2));

    // A drift of 5 pixels stays inside the 200 x 100 control, so the hold goes on until the finger
    // lifts.
    finger(SDL_FINGERMOTION, 1001, centreOf(gas) + Vec2{5, 5});
    finger(SDL_FINGERUP, 1001, centreOf(gas) + Vec2{5, 5});
    EXPECT_FALSE(gasHold->pressed());
    EXPECT_FLOAT_EQ(gas.fillAmount, 0.25f);
    EXPECT_TRUE(leftHold->pressed()) << "the other finger still holds its button";
    finger(SDL_FINGERUP, 55, centreOf(left));
    EXPECT_FALSE(leftHold->pressed());
}

TEST_F(SdlInputTest, KeysAndGamepadGoThroughTheBindingTable) {
    key(SDL_KEYDOWN, SDL_SCANCODE_W);
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    // pressed() needs a frame to show the edge, whereas the held() check after the W key is
    // released needs none.
    world.frame(1.0f / 60);
    EXPECT_TRUE(state.held("throttle", sourceBit(InputSource::Keyboard)));
    EXPECT_TRUE(state.pressed("pause"));
    key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    // Sent after the key came up, so taking a repeat for a press would make "pause" held again.
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true); // a held key's repeats are not presses
    world.frame(1.0f / 60);
    EXPECT_FALSE(state.held("pause"));
    key(SDL_KEYUP, SDL_SCANCODE_W);
    EXPECT_FALSE(state.held("throttle"));

    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
    input.handle(button);
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The lowest value the 16-bit axis has; steer must come out at exactly -1, not a little
    // beyond.
    stick.caxis.value = -32768;
    input.handle(stick);
    EXPECT_TRUE(state.held("throttle", sourceBit(InputSource::Gamepad)));
    EXPECT_FLOAT_EQ(state.axis("steer"), -1.0f);
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfEverythingAndTellsSubscribers) {
    std::vector<bool> told;
    AppFocus::of(world).subscribe([&](bool focused) { told.push_back(focused); });
    Image& gas = control("Gas", {1100, 150});
    auto* hold = gas.object().addComponent<HoldButton>();
    key(SDL_KEYDOWN, SDL_SCANCODE_UP);
    finger(SDL_FINGERDOWN, 3, centreOf(gas));
    ASSERT_TRUE(hold->pressed());

    // No key-up or finger-up follows, so the focus event alone has to release both the key and the
    // button.
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(state.held("throttle"));
    EXPECT_FALSE(hold->pressed());
    EXPECT_FALSE(AppFocus::of(world).focused());
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event background{};
    // Going to the background and back tells subscribers the same as losing and gaining focus,
    // hence two false and true pairs in the list.
    background.type = SDL_APP_WILLENTERBACKGROUND;
    input.handle(background);
    background.type = SDL_APP_DIDENTERFOREGROUND;
    input.handle(background);
    EXPECT_EQ(told, (std::vector<bool>{false, true, false, true}));
}

TEST_F(SdlInputTest, ResizingTheWindowResizesTheInterfaceScreen) {
    // Starts from a wrong size so that the update shows. The event itself carries no size; it has
    // to come from the geometry callback, in pixels.
    UiScreen::of(world).setSize({100, 100});
    window(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_EQ(UiScreen::of(world).size(), kGeometry.pixels);
}

TEST_F(SdlInputTest, OnScreenPedalsHoldTheirInputAsTouch) {
    Image& gas = control("Gas", {1100, 150});
    auto* pedal = gas.object().addComponent<HoldButton>();
    gas.object().addComponent<OnScreenInput>();
    // Binds the pedal's press to Hold and its release to Release, both for "throttle". The list is
    // a pointer, so the push reaches the pedal's own bindings.
    for (auto [list, op] :
         {std::pair{&pedal->onPointerDown, "Hold"}, std::pair{&pedal->onPointerUp, "Release"}}) {
        Binding b;
        ASSERT_EQ(resolveBindingTarget(&gas.object(), op, b), "");
        b.arg = std::string("throttle");
        list->push_back(b);
    }
    // The key holds the same input from another source, to show that lifting the finger takes away
    // only the touch share.
    key(SDL_KEYDOWN, SDL_SCANCODE_W);
    finger(SDL_FINGERDOWN, 9, centreOf(gas));
    EXPECT_TRUE(state.held("throttle", sourceBit(InputSource::Touch)));
    finger(SDL_FINGERUP, 9, centreOf(gas));
    EXPECT_FALSE(state.held("throttle", sourceBit(InputSource::Touch)));
    EXPECT_TRUE(state.held("throttle")) << "the key still holds it";
    key(SDL_KEYUP, SDL_SCANCODE_W);

    finger(SDL_FINGERDOWN, 9, centreOf(gas));
    // No finger-up is sent, and the key was released above, so the throttle can only drop because
    // switching the pedal off lets go of it.
    gas.object().setActive(false); // the pedal goes away under the finger
    EXPECT_FALSE(state.held("throttle"));
}
