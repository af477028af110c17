#pragma once
// The six chase-camera presets of the camera button and how the button and the re-application
// after a pause or the settings panel walk through them.

#include <optional>
#include <string_view>

namespace furrowdale::camera {

struct Preset {
    float distance = 0;
    float height = 0;
    float pitch = 0; // degrees
    bool operator==(const Preset&) const = default;
};

inline constexpr int kPresets = 6; // A to F
// Scene "10" has a column of its own.
Preset preset(int index, std::string_view sceneName);
// The camera every level except scene "10" starts with (preset C).
inline constexpr Preset kStartPreset{7.23f, 1.63f, 5.0f};

// One step of the cursor: which preset to apply (nothing for none) and the cursor afterwards.
struct Step {
    std::optional<int> apply;
    int counter = 0;
};
// The camera button: applies preset `counter`; after E (and F) the cursor goes back to 0, so
// presses cycle A, B, C, D, E, A, ... and F is reached only from a cursor of 5.
Step change(int counter);
// After a pause or the settings panel: re-applies the preset last chosen with the button
// (cursor - 1); a cursor of 0 keeps what the camera has.
Step resume(int counter);

} // namespace furrowdale::camera
