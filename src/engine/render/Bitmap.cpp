/*
 * Converts between float colours and 8-bit pixels, and builds and flips images in memory.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {
// Clamps before scaling so the cast cannot wrap: 1.2 gives 255, and 0.5 gives 127.5, rounded to
// 128.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

Rgba8 toRgba8(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}
Color toColor(Rgba8 p) {
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

Bitmap::Bitmap(int w, int h, Rgba8 fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

// Swaps rows in place from the outside in; with height 5, row 2 stays put.
void Bitmap::flipRows() {
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width,
                         pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * width,
                         pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width);
    }
}

} // namespace furrow
