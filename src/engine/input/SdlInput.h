#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <map>
#include <utility>

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace furrow {

class World;

// The window's size in its own coordinates (what mouse events use) and in pixels (what the
// frame and the interface use); they differ on high-density screens.
struct WindowGeometry {
    Vec2 window;
    Vec2 pixels;
};

// Turns SDL's events into the game's input, one event at a time (the window hands them over):
// - keys, by their position's name ("W", "Up", "Space", "Escape"), into InputState through its
//   binding table, so WASD stays where it is on any keyboard layout;
// - the left mouse button (pointer 0) and every finger (pointers 1, 2, ... while down) into the
//   EventSystem, in pixels with the origin at the bottom left;
// - game controllers, opened when they are plugged in and closed when they go, into InputState
//   by SDL's button and axis names ("a", "dpup", "leftx", "righttrigger");
// - the device's accelerometer, or else a game controller's, into TiltInput;
// - size changes into UiScreen; losing the focus or going to the background into AppFocus,
//   after letting go of every key, button and pointer (their releases would never come).
class SdlInput {
  public:
    using Geometry = std::function<WindowGeometry()>;

    // `devices`: start SDL's game controller support (it finds controllers already plugged in)
    // and open the device's accelerometer when it has one.
    SdlInput(World& world, Geometry geometry, bool devices);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void handle(const SDL_Event& e);
    int gamepadCount() const { return static_cast<int>(pads_.size()); }

  private:
    Vec2 fromWindow(float x, float y) const;
    Vec2 fromTouch(float x, float y) const;
    int fingerPointer(long long touch, long long finger, bool create);
    void focusLost();

    World& world_;
    Geometry geometry_;
    void openAccelerometer();
    void enablePadTilt(_SDL_GameController* pad);

    bool gamepadsStarted_ = false;
    bool sensorsStarted_ = false;
    _SDL_Sensor* accelerometer_ = nullptr;     // the device's own; a pad's counts only without it
    std::map<int, _SDL_GameController*> pads_; // by joystick instance id
    std::map<std::pair<long long, long long>, int> fingers_;
    std::map<int, Vec2> down_; // pointers held, at their last position
};

} // namespace furrow
