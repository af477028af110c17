#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/audio/WaveFile.h"

#include <filesystem>
#include <memory>
#include <string>

namespace furrow {

// Mixes every voice into a 16-bit PCM mono .wav file, one stretch of sound per frame as long as
// the frame's real time, so a headless run can be listened to and checked for sound. While the
// listener is paused the file gets silence.
class WaveFileOutput final : public AudioOutput {
  public:
    // nullptr (and why) when the file cannot be created.
    static std::unique_ptr<WaveFileOutput> open(const std::filesystem::path& path, int sampleRate,
                                                std::string& error);
    ~WaveFileOutput() override;

    void start(VoiceId id, const VoiceParams& voice) override { mixer_.start(id, voice); }
    void update(VoiceId id, const VoiceParams& voice) override { mixer_.update(id, voice); }
    void stop(VoiceId id) override { mixer_.stop(id); }
    void setPaused(bool paused) override { mixer_.setPaused(paused); }
    void setMasterVolume(float volume) override { mixer_.setMasterVolume(volume); }
    void advance(float seconds) override;

    // Completes the file; later sound is dropped. False (and why) when it could not be written.
    bool finish(std::string& error) { return writer_.finish(error); }
    std::uint64_t frames() const { return writer_.frames(); }
    int sampleRate() const { return sampleRate_; }

  private:
    WaveFileOutput(WaveWriter writer, int sampleRate) : writer_(std::move(writer)), sampleRate_(sampleRate) {}
    WaveWriter writer_;
    VoiceMixer mixer_;
    int sampleRate_;
    double elapsed_ = 0;
};

} // namespace furrow
