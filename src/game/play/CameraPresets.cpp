/*
 * Holds the two preset tables and the cursor arithmetic over them. change and resume are pure:
 * they return the preset to apply and the new cursor, and the caller stores the cursor and looks
 * the preset up.
 */
#include "game/play/CameraPresets.h"

#include <array>

namespace furrowdale::camera {

namespace {

constexpr std::array<Preset, kPresets> kOther{{
    {10.0f, 2.0f, 5.0f},
    {0.0f, 12.0f, 90.0f},
    kStartPreset,
    {15.0f, 15.0f, 45.0f},
    {-8.91f, 2.13f, 5.0f},
    {1.77f, 2.37f, 45.0f},
}};

constexpr std::array<Preset, kPresets> kSceneTen{{
    {40.0f, 5.0f, 5.0f},
    {20.0f, 2.0f, 5.0f},
    {0.0f, 30.0f, 90.0f},
    {25.0f, 12.0f, 30.0f},
    {-25.0f, 2.0f, 5.0f},
    {0.001f, 4.5f, 5.0f},
}};

} // namespace

Preset preset(int index, std::string_view sceneName) {
    const auto& column = sceneName == "10" ? kSceneTen : kOther;
    // at() throws std::out_of_range for an index outside 0 to 5; a negative one turns into a huge
    // value and throws too.
    return column.at(static_cast<std::size_t>(index));
}

Step change(int counter) {
    Step s;
    s.counter = counter + 1;
    if (counter >= 0 && counter < kPresets) {
        s.apply = counter;
        // At 3 the result is preset 3 and cursor 4; at 4 it is preset 4 and cursor 0.
        if (counter >= 4) {
            s.counter = 0;
        }
    }
    return s;
}

Step resume(int counter) {
    Step s;
    s.counter = counter;
    // A cursor of 3 re-applies preset 2 and stays 3, so the next press still moves on.
    if (counter >= 1 && counter <= kPresets) {
        s.apply = counter - 1;
        if (counter >= 5) {
            s.counter = 0;
        }
    }
    return s;
}

} // namespace furrowdale::camera
