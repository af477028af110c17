#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSource.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class World;

// Device-independent input for one run: named inputs ("throttle", "brake", "left", "right",
// "handbrake", "horn" and whatever the game binds) that are held, pressed this frame or released
// this frame, and axes ("steer" -1..1, "throttle" 0..1, "brake" 0..1, "tilt" -1..1).
//
// Several sources may hold one input at once (a key and a touch button); it is held while any of
// them holds it. Window code feeds key and gamepad events by name through the binding table; the
// UI, the driver and tests hold inputs directly. Names ignore case.
//
// Pressed and released are settled once a frame in the input phase, after every device feeder
// (feeders use an input() hook with a lower order, or feed between frames): they stay true for
// that whole frame, and a tap that goes down and up between two frames still counts as pressed.
class InputState final : public WorldSystem {
  public:
    static constexpr int kSystemOrder = 100;
    // Stick travel ignored around the centre.
    static constexpr float kGamepadDeadZone = 0.15f;

    InputState();
    static InputState& install(World& world);
    static InputState* find(World& world);

    // --- Feeding ---------------------------------------------------------------------------------
    // `token` tells apart holders of one source (two keys bound to the same input).
    void hold(std::string_view input, InputSource source = InputSource::Script, std::string_view token = {});
    void release(std::string_view input, InputSource source = InputSource::Script,
                 std::string_view token = {});
    // Sets one source's contribution to an analog axis (0 clears it).
    void setAxis(std::string_view axis, float value, InputSource source = InputSource::Script,
                 std::string_view token = {});
    // Lets go of everything a source holds (focus lost, a script ends).
    void releaseAll(InputSource source);
    // Lets go of everything one holder of a source holds (an on-screen control that went away).
    void releaseToken(InputSource source, std::string_view token);

    void keyDown(std::string_view key);
    void keyUp(std::string_view key);
    void gamepadButton(std::string_view button, bool down);
    void gamepadAxis(std::string_view axis, float value);

    InputBindings& bindings() { return bindings_; }
    // Whether the name means something here: an input or control of the binding table, an end
    // of a defined axis, or an input something holds or has held.
    bool knows(std::string_view name) const;

    // --- Reading ---------------------------------------------------------------------------------
    bool held(std::string_view input, SourceMask sources = kAllSources) const;
    bool pressed(std::string_view input) const;
    bool released(std::string_view input) const;
    // The held digital inputs of the axis (right minus left for steer) plus the analog
    // contributions of the given sources, clamped to the axis range. Unknown axes read 0.
    float axis(std::string_view name, SourceMask sources = kAllSources) const;

    // An axis read from two digital inputs and analog contributions, e.g. steer: left, right.
    void defineAxis(std::string_view name, std::string_view negative, std::string_view positive, float min,
                    float max);

    void input(World& world) override;

  private:
    struct Holder {
        InputSource source;
        std::string token;
    };
    struct Digital {
        std::vector<Holder> holders;
        bool pressed = false;
        bool released = false;
        int downs = 0; // since the last settling
        int ups = 0;
    };
    struct Contribution {
        InputSource source;
        std::string token;
        float value;
    };
    struct AxisDefinition {
        std::string negative, positive;
        float min = -1, max = 1;
        std::vector<Contribution> contributions;
    };

    const Digital* digital(std::string_view input) const;
    void settle();

    InputBindings bindings_;
    std::map<std::string, Digital, std::less<>> digital_;
    std::map<std::string, AxisDefinition, std::less<>> axes_;
};

} // namespace furrow
