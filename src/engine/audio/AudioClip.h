#pragma once

#include <string>
#include <vector>

namespace furrow {

// A sound in memory: mono samples in -1..1 at a sample rate.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;

    // Seconds.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
    // The sound at a time in seconds, linearly between samples; wraps when looping, else silence
    // outside the clip.
    float sampleAt(double seconds, bool loop) const;
};

} // namespace furrow
