#pragma once
// Where sound goes. The audio system owns the truth about what plays (positions, ends, loops);
// an output mirrors it: a device (OpenAL), nothing (headless), or a file (tests). Voices are
// started, updated and stopped at the end of each frame, and advance() tells the output how much
// real time passed, once a frame, before the system moves its own positions by the same amount.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace furrow {

using VoiceId = std::uint32_t;

struct VoiceParams {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1; // the source's volume, one-shot scale and mute combined
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    double position = 0; // seconds into the clip; on start, and on update when seek is set
    bool seek = false;

    bool sameSettings(const VoiceParams& o) const {
        return volume == o.volume && pitch == o.pitch && loop == o.loop && paused == o.paused;
    }
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    virtual void start(VoiceId id, const VoiceParams& voice) = 0;
    // Volume, pitch, loop or pause changed, or the position jumped (seek).
    virtual void update(VoiceId id, const VoiceParams& voice) = 0;
    virtual void stop(VoiceId id) = 0;
    // The listener: everything paused, and the overall volume.
    virtual void setPaused(bool paused) = 0;
    virtual void setMasterVolume(float volume) = 0;
    // Real time since the last call; a mixing output produces this much sound.
    virtual void advance(float seconds) = 0;
};

} // namespace furrow
