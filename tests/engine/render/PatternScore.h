#pragma once

#include "engine/render/Bitmap.h"

#include <algorithm>
#include <vector>

namespace furrow::test {

// How much whole columns differ in brightness from each other, against whole rows: stripes
// running down the image score high, patterns without a direction near 1. Brightness only, so
// it sees what a player who cannot tell the colours apart sees.
inline float stripeScore(const Bitmap& img, int x0 = 0, int y0 = 0, int w = -1, int h = -1) {
    w = w < 0 ? img.width : w;
    h = h < 0 ? img.height : h;
    std::vector<double> cols(static_cast<std::size_t>(w)), rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgba8 p = img.at(x0 + x, y0 + y);
            double l = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
            cols[static_cast<std::size_t>(x)] += l / h;
            rows[static_cast<std::size_t>(y)] += l / w;
        }
    }
    auto variance = [](const std::vector<double>& v) {
        double mean = 0, var = 0;
        for (double d : v) {
            mean += d / static_cast<double>(v.size());
        }
        for (double d : v) {
            var += (d - mean) * (d - mean) / static_cast<double>(v.size());
        }
        return var;
    };
    return static_cast<float>(variance(cols) / std::max(variance(rows), 1e-6));
}

} // namespace furrow::test
