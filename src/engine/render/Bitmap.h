/*
 * Stores an image as one vector of rows, pixel (x, y) at y * width + x. The accessors check no
 * bounds, so code that changes the size must keep the vector at width * height.
 */
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace furrow {

// 8-bit RGBA pixels, rows from the top.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba8&) const = default;
};

Rgba8 toRgba8(Color c);
Color toColor(Rgba8 p);

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;

    Bitmap() = default;
    Bitmap(int w, int h, Rgba8 fill = {});
    bool empty() const { return pixels.empty(); }
    Rgba8& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Rgba8 at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void flipRows();
};

} // namespace furrow
