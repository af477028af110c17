#include "engine/audio/AudioClip.h"

#include <cmath>

namespace furrow {

float AudioClip::sampleAt(double seconds, bool loop) const {
    const std::size_t n = samples.size();
    if (n == 0) {
        return 0;
    }
    double at = seconds * sampleRate;
    if (loop) {
        at = std::fmod(at, static_cast<double>(n));
        if (at < 0) {
            at += static_cast<double>(n);
        }
    } else if (at < 0 || at >= static_cast<double>(n)) {
        return 0;
    }
    auto i = static_cast<std::size_t>(at);
    if (i >= n) {
        i = n - 1; // rounding at the very end of a loop
    }
    auto frac = static_cast<float>(at - static_cast<double>(i));
    // The sample after the last is the first when looping, silence otherwise.
    float next = i + 1 < n ? samples[i + 1] : (loop ? samples[0] : 0.0f);
    return samples[i] + (next - samples[i]) * frac;
}

} // namespace furrow
