#pragma once

#include "engine/audio/AudioOutput.h"

#include <map>

namespace furrow {

// No sound: for headless runs. It keeps what it was told, so tests can see that the output
// follows the sources.
class NullAudioOutput final : public AudioOutput {
  public:
    void start(VoiceId id, const VoiceParams& voice) override {
        voices_[id] = voice;
        ++starts_;
    }
    void update(VoiceId id, const VoiceParams& voice) override { voices_[id] = voice; }
    void stop(VoiceId id) override { voices_.erase(id); }
    void setPaused(bool paused) override { paused_ = paused; }
    void setMasterVolume(float volume) override { masterVolume_ = volume; }
    void advance(float) override {}

    const std::map<VoiceId, VoiceParams>& voices() const { return voices_; }
    int starts() const { return starts_; }
    bool paused() const { return paused_; }
    float masterVolume() const { return masterVolume_; }

  private:
    std::map<VoiceId, VoiceParams> voices_;
    int starts_ = 0;
    bool paused_ = false;
    float masterVolume_ = 1;
};

} // namespace furrow
