#pragma once

#include "engine/audio/AudioOutput.h"

#include <map>
#include <span>

namespace furrow {

// Mixes voices in software, for outputs that produce samples themselves (the wave file). Each
// voice keeps its own position, moved by its pitch; a voice that is not looping drops out at the
// end of its clip.
class VoiceMixer {
  public:
    void start(VoiceId id, const VoiceParams& voice);
    void update(VoiceId id, const VoiceParams& voice);
    void stop(VoiceId id) { voices_.erase(id); }
    void setPaused(bool paused) { paused_ = paused; }
    void setMasterVolume(float volume) { master_ = volume; }

    // Adds the voices into `out` (mono, one sample a frame) and moves them on by out.size()
    // frames. While paused nothing is added and nothing moves.
    void mix(std::span<float> out, int sampleRate);
    std::size_t voiceCount() const { return voices_.size(); }

  private:
    struct Voice {
        VoiceParams params;
        double position = 0; // seconds into the clip
    };
    std::map<VoiceId, Voice> voices_;
    bool paused_ = false;
    float master_ = 1;
};

} // namespace furrow
