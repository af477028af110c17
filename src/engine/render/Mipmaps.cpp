#include "engine/render/Mipmaps.h"

#include <algorithm>

namespace furrow {

Bitmap halveImage(const Bitmap& image) {
    Bitmap half(std::max(1, image.width / 2), std::max(1, image.height / 2));
    for (int y = 0; y < half.height; ++y) {
        const int y0 = std::min(2 * y, image.height - 1), y1 = std::min(2 * y + 1, image.height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int x0 = std::min(2 * x, image.width - 1), x1 = std::min(2 * x + 1, image.width - 1);
            const Rgba8 a = image.at(x0, y0), b = image.at(x1, y0), c = image.at(x0, y1),
                        d = image.at(x1, y1);
            auto mean = [](int p, int q, int r, int s) {
                return static_cast<std::uint8_t>((p + q + r + s + 2) / 4);
            };
            half.at(x, y) = {mean(a.r, b.r, c.r, d.r), mean(a.g, b.g, c.g, d.g), mean(a.b, b.b, c.b, d.b),
                             mean(a.a, b.a, c.a, d.a)};
        }
    }
    return half;
}

int mipLevelsOf(int width, int height) {
    int levels = 0;
    for (int side = std::max(width, height); side > 1; side /= 2) {
        ++levels;
    }
    return levels;
}

} // namespace furrow
