/*
 * Keeps a flat table of rows that tie a control on a device to a named input, and fills it with
 * the standard layout. Names are folded to lower case both when stored and when asked for, so
 * matching ignores case while the comparison stays exact. The relation is many to many: several
 * controls may feed one input, and one control may feed several, with lookup returning all its
 * rows.
 */
#include "engine/input/InputBindings.h"

#include "engine/input/InputSource.h"

#include <algorithm>

namespace furrow {

const char* sourceName(InputSource s) {
    switch (s) {
    case InputSource::Keyboard:
        return "keyboard";
    case InputSource::Gamepad:
        return "gamepad";
    case InputSource::Touch:
        return "touch";
    case InputSource::Wheel:
        return "wheel";
    case InputSource::Sensor:
        return "sensor";
    case InputSource::Script:
        return "script";
    }
    // Reached only by a value outside the enumerators; every named source returns above.
    return "?";
}

std::string foldName(std::string_view name) {
    // What tolower does in the C locale the game runs in, without a library call a letter: inputs
    // are looked up by name many times a frame.
    std::string out(name);
    for (char& c : out) {
        // Only the letters A to Z change; digits, spaces, underscores and the bytes of multi-byte
        // characters pass through, so "Keypad Enter" becomes "keypad enter".
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

InputBindings InputBindings::defaults() {
    InputBindings b;
    for (const char* k : {"W", "Up"}) {
        b.bind(InputDevice::Key, k, "throttle");
    }
    for (const char* k : {"S", "Down"}) {
        b.bind(InputDevice::Key, k, "brake");
    }
    for (const char* k : {"A", "Left"}) {
        b.bind(InputDevice::Key, k, "left");
    }
    for (const char* k : {"D", "Right"}) {
        b.bind(InputDevice::Key, k, "right");
    }
    b.bind(InputDevice::Key, "Space", "handbrake");
    b.bind(InputDevice::Key, "H", "horn");
    // Escape is bound a second time below, to cancel, so one press feeds both inputs and the code
    // reading them decides which one counts.
    b.bind(InputDevice::Key, "Escape", "pause");
    // Tilt steering without a motion sensor: Q and E lean a pretend device (see TiltInput).
    b.bind(InputDevice::Key, "Q", "tiltleft");
    b.bind(InputDevice::Key, "E", "tiltright");
    // Menus: Enter takes what is offered, Escape goes back.
    b.bind(InputDevice::Key, "Return", "submit");
    b.bind(InputDevice::Key, "Keypad Enter", "submit");
    b.bind(InputDevice::Key, "Escape", "cancel");

    // The drone: throttle up and down, yaw, forward and back, the engine regulation's up and down,
    // spray, and the flight model's own tilt keys.
    b.bind(InputDevice::Key, "W", "climb");
    b.bind(InputDevice::Key, "S", "descend");
    b.bind(InputDevice::Key, "A", "yaw_left");
    b.bind(InputDevice::Key, "D", "yaw_right");
    b.bind(InputDevice::Key, "Up", "forward");
    b.bind(InputDevice::Key, "Down", "back");
    b.bind(InputDevice::Key, "R", "rise");
    b.bind(InputDevice::Key, "F", "sink");
    b.bind(InputDevice::Key, "Space", "spray");
    for (const char* k : {"L", "Keypad 6"}) {
        b.bind(InputDevice::Key, k, "tilt_right");
    }
    // "tilt_left" is not the "tiltleft" bound to Q above. Folding keeps the underscore, so the two
    // remain separate inputs.
    for (const char* k : {"J", "Keypad 4"}) {
        b.bind(InputDevice::Key, k, "tilt_left");
    }
    for (const char* k : {"I", "Keypad 8"}) {
        b.bind(InputDevice::Key, k, "tilt_forward");
    }
    for (const char* k : {"K", "Keypad 2"}) {
        b.bind(InputDevice::Key, k, "tilt_back");
    }

    b.bind(InputDevice::GamepadButton, "dpup", "throttle");
    b.bind(InputDevice::GamepadButton, "dpdown", "brake");
    b.bind(InputDevice::GamepadButton, "dpleft", "left");
    b.bind(InputDevice::GamepadButton, "dpright", "right");
    // The face buttons carry several inputs as well: b ends up with brake, cancel and sink, a with
    // handbrake, submit and spray.
    b.bind(InputDevice::GamepadButton, "b", "brake");
    b.bind(InputDevice::GamepadButton, "a", "handbrake");
    b.bind(InputDevice::GamepadButton, "y", "horn");
    b.bind(InputDevice::GamepadButton, "start", "pause");
    b.bind(InputDevice::GamepadButton, "a", "submit");
    b.bind(InputDevice::GamepadButton, "b", "cancel");
    b.bind(InputDevice::GamepadButton, "rightshoulder", "climb");
    b.bind(InputDevice::GamepadButton, "leftshoulder", "descend");
    b.bind(InputDevice::GamepadButton, "dpleft", "yaw_left");
    b.bind(InputDevice::GamepadButton, "dpright", "yaw_right");
    b.bind(InputDevice::GamepadButton, "dpup", "forward");
    b.bind(InputDevice::GamepadButton, "dpdown", "back");
    b.bind(InputDevice::GamepadButton, "x", "rise");
    b.bind(InputDevice::GamepadButton, "b", "sink");
    b.bind(InputDevice::GamepadButton, "a", "spray");
    // Axes have their own device kind, so a lookup for a button never returns these rows. Throttle
    // and brake can thus come from the triggers as well as from the buttons above.
    b.bind(InputDevice::GamepadAxis, "leftx", "steer");
    b.bind(InputDevice::GamepadAxis, "righttrigger", "throttle");
    b.bind(InputDevice::GamepadAxis, "lefttrigger", "brake");
    return b;
}

void InputBindings::bind(InputDevice device, std::string_view control, std::string_view input, float scale) {
    // Appends without looking for an equal row, so binding the same pair twice makes lookup return
    // it twice.
    rows_.push_back({device, foldName(control), foldName(input), scale});
}

// Drops every row of the control on that device, whatever the input: after unbinding the key
// "Escape" both pause and cancel are gone from it. An unknown control changes nothing.
void InputBindings::unbind(InputDevice device, std::string_view control) {
    std::string c = foldName(control);
    std::erase_if(rows_, [&](const InputBinding& r) { return r.device == device && r.control == c; });
}

// Returns the rows in the order they were bound; with the defaults, the key "w" gives throttle,
// then climb. An unbound control gives an empty list. The pointers lead into rows_, so they should
// be used up before the next bind or unbind and not be kept.
std::vector<const InputBinding*> InputBindings::lookup(InputDevice device, std::string_view control) const {
    std::string c = foldName(control);
    std::vector<const InputBinding*> out;
    for (const auto& r : rows_) {
        if (r.device == device && r.control == c) {
            out.push_back(&r);
        }
    }
    return out;
}

} // namespace furrow
