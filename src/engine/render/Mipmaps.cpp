/*
 * Averages an image down to half size and counts how many such halvings lead to a single pixel. A
 * whole chain of mip levels comes from feeding each result back into the halving.
 */
#include "engine/render/Mipmaps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace furrow {

Bitmap halveImage(const Bitmap& image) {
    static_assert(sizeof(Rgba8) == 4);
    Bitmap half(std::max(1, image.width / 2), std::max(1, image.height / 2));
    const int lastX = image.width - 1;
    // Whole two by twos a pixel at a time, two channels per 32-bit sum (each at most 4 x 255 + 2);
    // the start-up atlas's three halvings take about 7 ms instead of 10 a channel at a time.
    const int pairs = std::min(half.width, image.width / 2);
    constexpr std::uint32_t kEvenBytes = 0x00ff00ffu, kRound = 0x00020002u;
    for (int y = 0; y < half.height; ++y) {
        const int y0 = std::min(2 * y, image.height - 1), y1 = std::min(2 * y + 1, image.height - 1);
        const Rgba8* row0 = &image.pixels[static_cast<std::size_t>(y0) * image.width];
        const Rgba8* row1 = &image.pixels[static_cast<std::size_t>(y1) * image.width];
        Rgba8* out = &half.pixels[static_cast<std::size_t>(y) * half.width];
        for (int x = 0; x < pairs; ++x) {
            std::uint32_t p[4];
            std::memcpy(&p[0], &row0[2 * x], 8);
            std::memcpy(&p[2], &row1[2 * x], 8);
            // Each sum holds two channels in 16-bit lanes and starts at 2 per lane, so the
            // division by four rounds: 1, 2, 2, 2 gives 9 >> 2 = 2.
            std::uint32_t even = kRound, odd = kRound;
            for (std::uint32_t q : p) {
                even += q & kEvenBytes;
                odd += (q >> 8) & kEvenBytes;
            }
            // The shift drops the upper lane's two low bits into the top of the lower lane; the
            // mask clears them.
            const std::uint32_t mean = ((even >> 2) & kEvenBytes) | (((odd >> 2) & kEvenBytes) << 8);
            std::memcpy(static_cast<void*>(&out[x]), &mean, 4);
        }
        // An odd edge repeats.
        for (int x = pairs; x < half.width; ++x) {
            // Only an image one pixel wide gets here (pairs 0, half.width 1), and both columns
            // clamp to 0.
            const int x0 = std::min(2 * x, lastX), x1 = std::min(2 * x + 1, lastX);
            const Rgba8 a = row0[x0], b = row0[x1], c = row1[x0], d = row1[x1];
            auto mean = [](int p, int q, int r, int s) {
                return static_cast<std::uint8_t>((p + q + r + s + 2) / 4);
            };
            out[x] = {mean(a.r, b.r, c.r, d.r), mean(a.g, b.g, c.g, d.g), mean(a.b, b.b, c.b, d.b),
                      mean(a.a, b.a, c.a, d.a)};
        }
    }
    return half;
}

int mipLevelsOf(int width, int height) {
    int levels = 0;
    // The longer side decides: 256 x 64 gives 8, and 5 goes 5, 2, 1 and gives 2.
    for (int side = std::max(width, height); side > 1; side /= 2) {
        ++levels;
    }
    return levels;
}

} // namespace furrow
