/*
 * Sorts SDL events in handle() and passes them on as named controls, pointers, tilt samples, sizes
 * or focus changes. Mouse and fingers share one path: the position is converted to pixels, kept in
 * down_ while the pointer is held, and sent to the EventSystem. focusLost() uses those kept
 * positions to end pointers whose own release may not arrive. The constructor starts the SDL
 * subsystems it needs, and the destructor closes the open devices before shutting down what was
 * started.
 */
#include "engine/input/SdlInput.h"

#include "engine/core/World.h"
#include "engine/input/AppFocus.h"
#include "engine/input/InputState.h"
#include "engine/input/TiltInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiScreen.h"

#include <SDL.h>
#include <algorithm>

namespace furrow {

namespace {
constexpr int kMousePointer = 0;

float axisValue(Sint16 v) {
    // Sint16 reaches -32768, which divided by 32767 falls just below -1, hence the clamp.
    return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}
} // namespace

SdlInput::SdlInput(World& world, Geometry geometry, bool devices)
    : world_(world), geometry_(std::move(geometry)) {
    // Both started flags stay false here, so the destructor shuts no subsystem down.
    if (!devices) {
        return;
    }
    // On Android SDL would also show the accelerometer as a joystick; it comes as a sensor here.
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    // SDL returns 0 on success. A failure is logged and the game goes on without controllers.
    gamepadsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!gamepadsStarted_) {
        world_.log().line(std::string("input: no game controller support: ") + SDL_GetError());
    }
    sensorsStarted_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    if (sensorsStarted_) {
        openAccelerometer();
    }
    TiltInput::install(world_);
}

SdlInput::~SdlInput() {
    // Controllers and the sensor are closed while their subsystems still run; quitting first would
    // leave these handles dangling.
    for (auto& [id, pad] : pads_) {
        SDL_GameControllerClose(pad);
    }
    if (accelerometer_) {
        SDL_SensorClose(accelerometer_);
    }
    if (gamepadsStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if (sensorsStarted_) {
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
}

void SdlInput::openAccelerometer() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accelerometer_ = SDL_SensorOpen(i);
            // The first accelerometer that opens is kept; one that fails to open lets the loop try
            // the next.
            if (accelerometer_) {
                const char* name = SDL_SensorGetName(accelerometer_);
                world_.log().line(std::string("input: accelerometer: ") + (name ? name : "?"));
                return;
            }
        }
    }
    world_.log().line("input: no accelerometer; tilt steering takes a game controller's or Q and E");
}

void SdlInput::enablePadTilt(SDL_GameController* pad) {
    // SDL reports a controller's sensor only after it has been enabled, so having one is not
    // enough.
    if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL) &&
        SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE) == 0) {
        world_.log().line("input: the game controller's tilt steers in tilt mode");
    }
}

Vec2 SdlInput::fromWindow(float x, float y) const {
    WindowGeometry g = geometry_();
    // A window size of 0 gives scale 1 instead of a division by zero. With an 800x600 window and
    // 1600x1200 pixels, the mouse at (100, 50) becomes (200, 1100), since y is flipped to count
    // from the bottom.
    float sx = g.window.x > 0 ? g.pixels.x / g.window.x : 1;
    float sy = g.window.y > 0 ? g.pixels.y / g.window.y : 1;
    return {x * sx, g.pixels.y - y * sy};
}

Vec2 SdlInput::fromTouch(float x, float y) const {
    WindowGeometry g = geometry_();
    // SDL gives finger positions as fractions of the window from the top left. On 1600x1200
    // pixels, (0.25, 0.25) becomes (400, 900).
    return {x * g.pixels.x, (1 - y) * g.pixels.y};
}

int SdlInput::fingerPointer(long long touch, long long finger, bool create) {
    auto key = std::make_pair(touch, finger);
    if (auto it = fingers_.find(key); it != fingers_.end()) {
        return it->second;
    }
    // Motion or release of a finger that is not tracked, such as one still down when focusLost()
    // cleared the table, gets -1 and is ignored by handle().
    if (!create) {
        return -1;
    }
    // The lowest free number from 1, so pointer ids stay small whatever SDL calls its fingers.
    int id = 1;
    // With pointers 1 and 3 in use, a new finger gets 2.
    while (down_.count(id) ||
           std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) {
        ++id;
    }
    fingers_[key] = id;
    return id;
}

void SdlInput::focusLost() {
    InputState& input = InputState::install(world_);
    input.releaseAll(InputSource::Keyboard);
    input.releaseAll(InputSource::Gamepad);
    EventSystem& events = EventSystem::of(world_);
    // The tables are emptied before the releases go out. A real mouse or finger release that
    // arrives later finds no entry and does not end the pointer a second time.
    auto held = std::move(down_);
    down_.clear();
    fingers_.clear();
    for (const auto& [id, at] : held) {
        events.pointerUp(id, at);
    }
    AppFocus::of(world_).setFocused(false);
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A key kept down makes SDL send further key-down events; only the first one matters here.
        if (e.key.repeat) {
            break;
        }
        const char* name = SDL_GetScancodeName(e.key.keysym.scancode);
        // SDL gives an empty name for a scancode it has no name for, and such a key is skipped.
        if (name && *name) {
            InputState& input = InputState::install(world_);
            e.type == SDL_KEYDOWN ? input.keyDown(name) : input.keyUp(name);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL also makes mouse events out of touches. Taking them too would press twice for one
        // finger.
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) {
            break; // fingers come as finger events
        }
        Vec2 at = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            down_[kMousePointer] = at;
            EventSystem::of(world_).pointerDown(kMousePointer, at);
        } else if (down_.erase(kMousePointer)) {
            // Reached only if the erase removed a held press, so a release with no known press is
            // not sent.
            EventSystem::of(world_).pointerUp(kMousePointer, at);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        // The mouse moves a pointer only while its button is down; hovering is not reported.
        if (e.motion.which != SDL_TOUCH_MOUSEID && down_.count(kMousePointer)) {
            Vec2 at = fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            down_[kMousePointer] = at;
            EventSystem::of(world_).pointerMove(kMousePointer, at);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) {
            break; // the mouse already came as mouse events
        }
        // Only a finger going down may claim a new pointer number.
        int id = fingerPointer(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) {
            break;
        }
        Vec2 at = fromTouch(e.tfinger.x, e.tfinger.y);
        EventSystem& events = EventSystem::of(world_);
        if (e.type == SDL_FINGERDOWN) {
            down_[id] = at;
            events.pointerDown(id, at);
        } else if (e.type == SDL_FINGERMOTION) {
            down_[id] = at;
            events.pointerMove(id, at);
        } else {
            // Both entries go before the release is sent, which frees the number for the next
            // finger.
            down_.erase(id);
            fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
            events.pointerUp(id, at);
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            // The added event carries a device index, while the removed event carries the instance
            // id. Storing by instance id lets the removal find its controller.
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (pads_.count(id)) {
                // SDL counts opens of one controller, so this close gives back the extra one and
                // the stored pointer stays valid.
                SDL_GameControllerClose(pad); // told twice about one controller
            } else {
                pads_[id] = pad;
                const char* name = SDL_GameControllerName(pad);
                world_.log().line(std::string("input: game controller connected: ") + (name ? name : "?"));
                enablePadTilt(pad);
            }
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
            // Pads share one input source, so this lets go of what any of them holds, and of their
            // axis values.
            InputState::install(world_).releaseAll(InputSource::Gamepad);
            world_.log().line("input: game controller disconnected");
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const char* name = SDL_GameControllerGetStringForButton(
                static_cast<SDL_GameControllerButton>(e.cbutton.button))) {
            InputState::install(world_).gamepadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (const char* name =
                SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis))) {
            InputState::install(world_).gamepadAxis(name, axisValue(e.caxis.value));
        }
        break;
    case SDL_SENSORUPDATE:
        // Other sensors may send updates too, so the instance id must match the one opened.
        if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
            TiltInput::install(world_).sensorSample({e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]});
        }
        break;
    case SDL_CONTROLLERSENSORUPDATE:
        if (!accelerometer_ && e.csensor.sensor == SDL_SENSOR_ACCEL) {
            TiltInput::install(world_).sensorSample(
                {e.csensor.data[0], e.csensor.data[1], e.csensor.data[2]});
        }
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UiScreen::of(world_).setSize(geometry_().pixels);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            AppFocus::of(world_).setFocused(true);
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        // If a focus-lost event comes as well, the second call finds no pointers left to release.
        focusLost();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        AppFocus::of(world_).setFocused(true);
        break;
    case SDL_APP_LOWMEMORY:
        // Everything stored is committed already; the game holds no cache it could give back.
        world_.log().line("app: the system is low on memory");
        break;
    default:
        break;
    }
}

} // namespace furrow
