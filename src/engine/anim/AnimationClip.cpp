/*
 * Evaluates a curve at a time by finding the keys around it and blending their values, which lie
 * flat with width numbers per key. Without keys the output is left untouched.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace furrow {

void AnimationCurve::sample(float time, float* out) const {
    const auto n = times.size();
    const auto w = static_cast<std::size_t>(width);
    if (n == 0) {
        return;
    }
    if (time <= times.front()) {
        std::copy_n(values.begin(), w, out);
        return;
    }
    if (time >= times.back()) {
        std::copy_n(values.end() - static_cast<std::ptrdiff_t>(w), w, out);
        return;
    }
    // times[i] <= time < times[i + 1], so the span is never empty.
    auto next = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    // upper_bound passes over equal times, so at a jump inside the curve the later key's value
    // counts.
    std::size_t i = next - 1;
    float u = (time - times[i]) / (times[next] - times[i]);
    switch (interpolation) {
    case Interpolation::Linear:
        break;
    case Interpolation::Step:
        u = 0;
        break;
    case Interpolation::Smooth:
        // Eases in and out: a quarter of the way gives 0.0625 * 2.5, about 0.16.
        u = u * u * (3.0f - 2.0f * u);
        break;
    }
    const float* a = values.data() + i * w;
    const float* b = values.data() + next * w;
    for (std::size_t k = 0; k < w; ++k) {
        out[k] = a[k] + (b[k] - a[k]) * u;
    }
}

} // namespace furrow
