#pragma once

#include "engine/audio/AudioOutput.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace furrow {

struct OpenAlLibrary;

// Sound on the system's audio device through OpenAL Soft, for windowed runs. Each voice is an
// AL source playing its clip's buffer (made once per clip, 16-bit mono at the clip's rate),
// non-positional, at the voice's volume, pitch and loop; the listener's pause pauses every
// source and its volume is the AL listener's gain.
class OpenAlOutput final : public AudioOutput {
  public:
    // The default device; null, and why, when there is none.
    static std::unique_ptr<OpenAlOutput> open(std::string& error);
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    const std::string& deviceName() const { return deviceName_; }

    void start(VoiceId id, const VoiceParams& voice) override;
    void update(VoiceId id, const VoiceParams& voice) override;
    void stop(VoiceId id) override;
    void setPaused(bool paused) override;
    void setMasterVolume(float volume) override;
    // Lets go of the buffers of clips nobody holds any more.
    void advance(float seconds) override;

    int voiceCount() const { return static_cast<int>(voices_.size()); }

  private:
    struct Voice {
        unsigned source = 0;
        VoiceParams params;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
    };
    OpenAlOutput(const OpenAlLibrary& al, ALCdevice_struct* device, ALCcontext_struct* context);
    unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
    void apply(Voice& v, bool seek);
    void playOrPause(const Voice& v);

    const OpenAlLibrary* al_; // opened with the first device
    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    std::string deviceName_;
    std::map<VoiceId, Voice> voices_;
    std::map<const AudioClip*, Buffer> buffers_;
    std::vector<unsigned> spare_; // sources kept for the next voices
    bool paused_ = false;
};

} // namespace furrow
