#pragma once

namespace furrow {

// Who holds an input or moves an axis. The driving kit listens to some sources only in some
// control modes (touch steering buttons, the on-screen wheel, the tilt sensor).
enum class InputSource : unsigned {
    Keyboard,
    Gamepad,
    Touch,  // on-screen held buttons
    Wheel,  // the on-screen steering wheel
    Sensor, // the device's tilt sensor
    Script, // tests, the automation driver, the autopilot
};

using SourceMask = unsigned;

constexpr SourceMask sourceBit(InputSource s) {
    return 1u << static_cast<unsigned>(s);
}
inline constexpr SourceMask kAllSources = ~0u;

const char* sourceName(InputSource s);

} // namespace furrow
