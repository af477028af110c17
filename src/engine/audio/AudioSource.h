#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/UnitFloat.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace furrow {

class AudioSystem;

// Plays clips from the audio library. play() plays `clip` from the start (again, if it was
// playing); playOneShot() plays any clip once on top, as often as called, each to its end.
// stop() and pause() act on all of them. Playback moves on in real time, by `pitch` seconds per
// second, while the listener is not paused; see AudioSystem.
//
// With playOnAwake the clip plays each time the source becomes active and enabled; becoming
// inactive or disabled stops everything.
class AudioSource : public Component {
  public:
    ClipName clip;
    UnitFloat volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    AudioSource() = default;
    // A copy has the settings, not the playback.
    AudioSource(const AudioSource& other);

    void setVolume(float value) { volume = value; }
    void setMute(bool value) { mute = value; }

    void play();
    void playOneShot(const ClipName& oneShot, float volumeScale = 1.0f);
    void playOneShot(const std::string& clipName) { playOneShot(ClipName{clipName}); }
    void stop();
    void pause();
    void unPause();

    // Something plays and the source is not paused: `clip` within its length (or looping), or a
    // one-shot.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into `clip`; 0 when it is not playing.
    float time() const;
    void setTime(float seconds);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class AudioSystem;

    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;
        float volumeScale = 1;
        bool seek = false;
    };

    std::shared_ptr<const AudioClip> findClip(const std::string& name, const char* action) const;
    bool canPlay(const char* action) const;
    void advance(double seconds);
    // Adds this source's voices as the output should have them, and forgets pending seeks.
    void takeVoices(std::map<VoiceId, VoiceParams>& out);

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
};

} // namespace furrow
