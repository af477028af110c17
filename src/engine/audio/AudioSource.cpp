/*
 * Keeps what one source plays as voices, each with an id, a shared clip and a position in seconds:
 * at most one main voice for `clip`, plus a list of one-shots. The playback calls change only
 * these voices and one paused flag that covers them all. advance() moves the positions and drops
 * voices that reach their end; takeVoices() then reports those left, with the current volume,
 * pitch and mute. No method here talks to an output directly.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace furrow {

FURROW_TYPE(AudioSource) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("pitch", &AudioSource::pitch);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("mute", &AudioSource::mute);
    t.op("play", &AudioSource::play);
    t.op("stop", &AudioSource::stop);
    t.op("pause", &AudioSource::pause);
    t.op("unPause", &AudioSource::unPause);
    t.op("playOneShot", static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::playOneShot));
    t.op("setVolume", &AudioSource::setVolume);
    t.op("setMute", &AudioSource::setMute);
}

// Voices stay behind because a copied one would carry the same id, and both sources would write
// the same entry in takeVoices().
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), pitch(other.pitch), loop(other.loop),
      playOnAwake(other.playOnAwake), mute(other.mute) {}

void AudioSource::onEnable() {
    AudioSystem::of(world()).add(*this);
    if (playOnAwake && !clip.empty()) {
        play();
    }
}

void AudioSource::onDisable() {
    stop();
    // Uses find() rather than of(), so that disabling a source does not ask for a system to be
    // created.
    if (auto* audio = world().find<AudioSystem>()) {
        audio->remove(*this);
    }
}

std::shared_ptr<const AudioClip> AudioSource::findClip(const std::string& name, const char* action) const {
    if (name.empty()) {
        world().log().line("AudioSource '" + object().path() + "' " + action + ": no clip set");
        return nullptr;
    }
    auto found = AudioLibrary::of(world()).find(name);
    if (!found) {
        world().log().line("AudioSource '" + object().path() + "' " + action + ": unknown clip '" + name +
                           "'");
    }
    return found;
}

bool AudioSource::canPlay(const char* action) const {
    if (!isActiveAndEnabled()) {
        world().log().line("AudioSource '" + object().path() + "' " + action +
                           ": the source is inactive or disabled; nothing plays");
        return false;
    }
    return true;
}

void AudioSource::play() {
    if (!canPlay("play")) {
        return;
    }
    auto found = findClip(clip.name, "play");
    if (!found) {
        return;
    }
    paused_ = false;
    // A restart gets a fresh id, so it is reported as a new voice and not as a jump within the old
    // one. A failed lookup returns earlier and leaves the current playback running.
    main_ = Voice{AudioSystem::of(world()).newVoiceId(), std::move(found), 0, 1, false};
}

void AudioSource::playOneShot(const ClipName& oneShot, float volumeScale) {
    if (!canPlay("playOneShot")) {
        return;
    }
    auto found = findClip(oneShot.name, "playOneShot");
    if (!found) {
        return;
    }
    // The paused flag is left as it is: a one-shot added to a paused source waits at 0 until
    // unPause() or play().
    oneShots_.push_back(
        {AudioSystem::of(world()).newVoiceId(), std::move(found), 0, std::max(0.0f, volumeScale)});
}

void AudioSource::stop() {
    main_.reset();
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::pause() {
    // With no voices this stays false, so pausing an idle source does not hold back a later
    // one-shot.
    paused_ = main_ || !oneShots_.empty();
}

void AudioSource::unPause() {
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return !paused_ && (main_ || !oneShots_.empty());
}

float AudioSource::time() const {
    return main_ ? static_cast<float>(main_->position) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    if (!main_) {
        return;
    }
    main_->position =
        std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(main_->clip->length()));
    main_->seek = true;
}

void AudioSource::advance(double seconds) {
    if (paused_) {
        return;
    }
    // At pitch 2, half a second moves 1 second into the clip; a negative pitch counts as 0 and
    // holds the position.
    const double step = seconds * std::max(0.0f, pitch);
    if (main_) {
        main_->position += step;
        const double length = main_->clip->length();
        if (main_->position >= length) {
            // The remainder carries over the seam: 2.5 in a 2 second clip becomes 0.5. A clip of
            // length 0 ends even when looping, as fmod by 0 gives no number.
            if (loop && length > 0) {
                main_->position = std::fmod(main_->position, length);
            } else {
                main_.reset();
            }
        }
    }
    for (auto& v : oneShots_) {
        v.position += step;
    }
    std::erase_if(oneShots_, [](const Voice& v) { return v.position >= v.clip->length(); });
}

void AudioSource::takeVoices(std::map<VoiceId, VoiceParams>& out) {
    // Muting only zeroes the gain; positions keep moving, so unmuting is heard further into the
    // clip.
    const float gain = mute ? 0.0f : static_cast<float>(volume);
    const float rate = std::max(0.0f, pitch);
    if (main_) {
        out[main_->id] = {main_->clip, gain, rate, loop, paused_, main_->position, main_->seek};
        main_->seek = false;
    }
    for (auto& v : oneShots_) {
        out[v.id] = {v.clip, gain * v.volumeScale, rate, false, paused_, v.position, v.seek};
        v.seek = false;
    }
}

} // namespace furrow
