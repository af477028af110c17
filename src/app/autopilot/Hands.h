#pragma once
// What the autopilot plays with: the player's own means and nothing else. It holds and lets go
// of named inputs (pedals, flight buttons), sets axes (steering), taps buttons and moves sliders
// through the event system. Every change is reported as the line an input script replays
// ("hold throttle", "steer 0.25", "click PATH", "ad close"), so a run can be recorded and played back.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace furrow {
class Object;
class Slider;
class World;
} // namespace furrow

namespace furrow::app {

// Presses the close button of the full-screen ad on screen; false when there is none to press.
bool pressAdClose(World& world);

class Hands {
  public:
    // The input holder's token, so the autopilot's holds never mix with the driver's.
    static constexpr const char* kToken = "autopilot";

    explicit Hands(World& world) : world_(world) {}

    // Holds or lets go of an input; nothing happens when it is already so.
    void hold(std::string_view input, bool down);
    bool holding(std::string_view input) const;
    void axis(std::string_view name, float value);
    float axisValue(std::string_view name) const;
    // Taps a shown, interactable control; false when it cannot be tapped.
    bool tap(Object& control);
    // Moves a shown, interactable slider to a value; false when it cannot.
    bool slide(Slider& slider, float value);
    // Presses the close button of the full-screen ad on screen (an interstitial whose countdown
    // is over); false when there is none to press.
    bool closeAd();
    // Lets go of every input held and centres every axis set, in the order they were first used.
    void letGo();

    std::function<void(long frame, const std::string& action)> onAction;

  private:
    void say(const std::string& action);

    World& world_;
    std::vector<std::pair<std::string, bool>> held_;
    std::vector<std::pair<std::string, float>> axes_;
};

} // namespace furrow::app
