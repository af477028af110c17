#pragma once

#include <string>
#include <vector>

namespace furrow {

// A sound in memory: mono samples in -1..1 at a sample rate.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;
    // The length in samples of a clip kept without them: a run that nothing can hear knows how
    // long each clip plays (sources end on time) without making a sound.
    std::size_t silentFrames = 0;

    std::size_t frames() const { return samples.empty() ? silentFrames : samples.size(); }
    // Seconds.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
    }
    // The sound at a time in seconds, linearly between samples; wraps when looping, else silence
    // outside the clip.
    float sampleAt(double seconds, bool loop) const;
};

} // namespace furrow
