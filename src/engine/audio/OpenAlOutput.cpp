/*
 * Plays voices on an OpenAL device by giving each one an AL source and the shared buffer of its
 * clip. start() takes a source from spare_ or generates one, then bufferFor() supplies the
 * samples, apply() sets the voice's values and playOrPause() settles whether it runs; update()
 * repeats the last two steps. stop() returns the source to spare_, and advance() clears out
 * buffers whose clips are gone. The device keeps its own time, so the seconds passed to advance()
 * are not used.
 */
#include "engine/audio/OpenAlOutput.h"

#include "engine/audio/OpenAlLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace furrow {

std::unique_ptr<OpenAlOutput> OpenAlOutput::open(std::string& error) {
    const OpenAlLibrary* al = openAlLibrary(error);
    if (!al) {
        return nullptr;
    }
    ALCdevice* device = al->alcOpenDevice(nullptr);
    if (!device) {
        error = "no audio device could be opened";
        return nullptr;
    }
    ALCcontext* context = al->alcCreateContext(device, nullptr);
    // From here a failure has to undo what was opened, the context before its device.
    if (!context || al->alcMakeContextCurrent(context) != ALC_TRUE) {
        error = "the audio device gave no context";
        if (context) {
            al->alcDestroyContext(context);
        }
        al->alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(*al, device, context));
}

OpenAlOutput::OpenAlOutput(const OpenAlLibrary& al, ALCdevice* device, ALCcontext* context)
    : al_(&al), device_(device), context_(context) {
    const ALCchar* name = al_->alcGetString(device_, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "?";
}

OpenAlOutput::~OpenAlOutput() {
    // AL calls act on the current context, so ours is made current before its objects are deleted.
    al_->alcMakeContextCurrent(context_);
    for (auto& [id, v] : voices_) {
        al_->alSourceStop(v.source);
        spare_.push_back(v.source);
    }
    // Sources go before buffers, because AL refuses to delete a buffer that is still attached to a
    // source.
    for (unsigned s : spare_) {
        al_->alDeleteSources(1, &s);
    }
    for (auto& [clip, b] : buffers_) {
        al_->alDeleteBuffers(1, &b.id);
    }
    // A context must not be current when it is destroyed, and the device can close only after its
    // contexts are gone.
    al_->alcMakeContextCurrent(nullptr);
    al_->alcDestroyContext(context_);
    al_->alcCloseDevice(device_);
}

unsigned OpenAlOutput::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    // The key is a bare address, which a new clip may get after an old one is freed. The weak
    // pointer tells them apart: if it has expired, the entry's buffer is refilled with the new
    // clip's samples under the same id.
    if (it != buffers_.end() && !it->second.clip.expired()) {
        return it->second.id;
    }
    std::vector<std::int16_t> pcm(clip->samples.size());
    std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(), [](float s) {
        // Clamping first keeps the result within 16 bits: 0.5 gives 16384, and 1.5 gives 32767
        // rather than 49150.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    ALuint id = it != buffers_.end() ? it->second.id : 0;
    if (!id) {
        al_->alGenBuffers(1, &id);
    }
    // AL copies the samples, so pcm may go when the function returns.
    al_->alBufferData(id, AL_FORMAT_MONO16, pcm.data(),
                      static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), std::max(clip->sampleRate, 1));
    buffers_[clip.get()] = {clip, id};
    return id;
}

void OpenAlOutput::apply(Voice& v, bool seek) {
    const VoiceParams& p = v.params;
    al_->alSourcef(v.source, AL_GAIN, std::max(p.volume, 0.0f));
    // AL needs a pitch above zero; a voice at pitch zero stands still, as a pause.
    al_->alSourcef(v.source, AL_PITCH, std::clamp(p.pitch, 0.01f, 8.0f));
    al_->alSourcei(v.source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // The offset is set only on request; setting it on every update would throw a playing voice
    // back to the position in its params.
    if (seek) {
        al_->alSourcef(v.source, AL_SEC_OFFSET, static_cast<float>(std::max(p.position, 0.0)));
    }
}

void OpenAlOutput::playOrPause(const Voice& v) {
    ALint state = 0;
    al_->alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // The listener's pause, the voice's own pause and a pitch of zero are weighed together, so
    // lifting one does not start a voice that another still holds. A source that has played to its
    // end is in AL_STOPPED, which neither branch matches, so a later update does not replay it.
    bool hold = paused_ || v.params.paused || v.params.pitch <= 0;
    if (hold && state == AL_PLAYING) {
        al_->alSourcePause(v.source);
    } else if (!hold && (state == AL_PAUSED || state == AL_INITIAL)) {
        al_->alSourcePlay(v.source);
    }
}

void OpenAlOutput::start(VoiceId id, const VoiceParams& voice) {
    if (!voice.clip || voice.clip->samples.empty()) {
        return;
    }
    // An id that is started again first gives back its old source, which would otherwise be lost
    // when the map entry is replaced.
    stop(id);
    Voice v;
    if (!spare_.empty()) {
        v.source = spare_.back();
        spare_.pop_back();
    } else {
        // Clears any earlier error, so the check below speaks only for alGenSources.
        al_->alGetError();
        al_->alGenSources(1, &v.source);
        if (al_->alGetError() != AL_NO_ERROR) {
            return; // out of sources: this voice goes unheard
        }
        // Placed at the listener itself, so distance and direction have no effect. This is set
        // once and stays with the source through spare_.
        al_->alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        al_->alSource3f(v.source, AL_POSITION, 0, 0, 0);
    }
    al_->alSourcei(v.source, AL_BUFFER, static_cast<ALint>(bufferFor(voice.clip)));
    v.params = voice;
    // A voice may start partway, for example at 1.5 s after a change of output, so the position
    // decides here and not the seek flag.
    apply(v, voice.position > 0);
    playOrPause(v);
    voices_[id] = v;
}

void OpenAlOutput::update(VoiceId id, const VoiceParams& voice) {
    auto it = voices_.find(id);
    if (it == voices_.end()) {
        return;
    }
    it->second.params = voice;
    apply(it->second, voice.seek);
    playOrPause(it->second);
}

void OpenAlOutput::stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) {
        return;
    }
    al_->alSourceStop(it->second.source);
    // Detaches the buffer, so that an idle source does not keep it from being deleted.
    al_->alSourcei(it->second.source, AL_BUFFER, 0);
    spare_.push_back(it->second.source);
    voices_.erase(it);
}

void OpenAlOutput::setPaused(bool paused) {
    paused_ = paused;
    for (const auto& [id, v] : voices_) {
        playOrPause(v);
    }
}

void OpenAlOutput::setMasterVolume(float volume) {
    al_->alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlOutput::advance(float) {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            bool used = std::any_of(voices_.begin(), voices_.end(),
                                    [&](const auto& v) { return v.second.params.clip.get() == it->first; });
            if (!used) {
                al_->alDeleteBuffers(1, &it->second.id);
                it = buffers_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

} // namespace furrow
