#pragma once

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <map>
#include <memory>
#include <vector>

namespace furrow {

class AudioSource;
class World;

// Playback for one run: the live audio sources, the listener and the output.
//
// Each frame, first thing (the input phase), the output and every source move on by the frame's
// unscaled time, so the time scale never slows sound and a sound started during a frame begins
// with the next one. At the end of the frame (the render phase), and again before moving on, the
// output is brought in step: new voices start, changed ones update, ended ones stop.
class AudioSystem final : public WorldSystem {
  public:
    AudioSystem(World& world, std::unique_ptr<AudioOutput> output);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The world's audio, installed on first use with no sound (NullAudioOutput).
    static AudioSystem& of(World& world);

    AudioListener& listener() { return listener_; }
    AudioOutput& output() { return *output_; }
    // Moves playback to another output; what plays goes on there from where it is.
    void setOutput(std::unique_ptr<AudioOutput> output);

    // Brings the output in step now (the render phase does this every frame).
    void sync();
    VoiceId newVoiceId() { return nextVoice_++; }

    void input(World& world) override;
    void render(World& world) override;

  private:
    friend class AudioSource;
    void add(AudioSource& source);
    void remove(AudioSource& source);

    World& world_;
    std::unique_ptr<AudioOutput> output_;
    AudioListener listener_;
    std::vector<Ref<AudioSource>> sources_;
    std::map<VoiceId, VoiceParams> sent_;
    bool sentPaused_ = false;
    float sentVolume_ = 1;
    VoiceId nextVoice_ = 1;
};

} // namespace furrow
