/*
 * Keeps an audio output in step with the sources by difference. sync() gathers the voices the
 * sources report into a fresh map, compares it with sent_, the map from the last sync, and turns
 * the differences into start, update and stop calls. sentPaused_ and sentVolume_ do the same for
 * the listener, so the output is only called when something has changed.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/World.h"

#include <algorithm>

namespace furrow {

// sentPaused_ and sentVolume_ begin as false and 1 without a call to the output, so an output
// passed here must itself begin unpaused at full volume.
AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioOutput> output)
    : world_(world), output_(std::move(output)) {
    world_.addSystem(*this);
}

AudioSystem::~AudioSystem() {
    world_.removeSystem(*this);
}

AudioSystem& AudioSystem::of(World& world) {
    if (auto* audio = world.find<AudioSystem>()) {
        return *audio;
    }
    return world.install<AudioSystem>(world, std::make_unique<NullAudioOutput>());
}

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> output) {
    for (const auto& [id, voice] : sent_) {
        output_->stop(id);
    }
    // With sent_ empty, the next sync() finds every voice new and starts it on the new output.
    sent_.clear();
    output_ = std::move(output);
    sentPaused_ = listener_.silent();
    sentVolume_ = listener_.volume();
    output_->setPaused(sentPaused_);
    output_->setMasterVolume(sentVolume_);
}

void AudioSystem::add(AudioSource& source) {
    sources_.emplace_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
    std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return r.get() == &source; });
}

void AudioSystem::input(World& world) {
    // Changes made between frames (the driver, tests) reach the output before it moves on, so the
    // output and the sources always cover the same stretch of time.
    sync();
    float seconds = world.time().unscaledDeltaTime();
    output_->advance(seconds);
    if (listener_.silent() || seconds <= 0) {
        return;
    }
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    for (const auto& ref : sources_) {
        ref->advance(seconds);
    }
}

void AudioSystem::render(World&) {
    sync();
}

void AudioSystem::sync() {
    if (listener_.silent() != sentPaused_) {
        sentPaused_ = listener_.silent();
        output_->setPaused(sentPaused_);
    }
    if (listener_.volume() != sentVolume_) {
        sentVolume_ = listener_.volume();
        output_->setMasterVolume(sentVolume_);
    }
    std::map<VoiceId, VoiceParams> now;
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    for (const auto& ref : sources_) {
        ref->takeVoices(now);
    }
    // Stops go out before starts, so an output that recycles its sources can give them to the new
    // voices.
    for (const auto& [id, voice] : sent_) {
        if (!now.count(id)) {
            output_->stop(id);
        }
    }
    for (auto& [id, voice] : now) {
        auto was = sent_.find(id);
        if (was == sent_.end()) {
            output_->start(id, voice);
        } else if (voice.seek || !voice.sameSettings(was->second)) {
            output_->update(id, voice);
        }
        // Cleared before the map is stored, so one seek is sent once and not again on the next
        // sync.
        voice.seek = false;
    }
    sent_ = std::move(now);
}

} // namespace furrow
