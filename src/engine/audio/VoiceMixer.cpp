/*
 * Mixes voices in software, adding each one's samples into a buffer the caller provides. Every
 * voice keeps its own position in seconds, which mix() moves on and update() leaves alone unless
 * told to seek. Voices that run out are erased by mix().
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace furrow {

void VoiceMixer::start(VoiceId id, const VoiceParams& voice) {
    // mix() follows the clip pointer unchecked, so a voice without a clip must not get in.
    if (!voice.clip) {
        return;
    }
    voices_[id] = {voice, voice.position};
}

void VoiceMixer::update(VoiceId id, const VoiceParams& voice) {
    auto it = voices_.find(id);
    if (it == voices_.end()) {
        return; // already ran out here; the system will stop it too
    }
    double position = voice.seek ? voice.position : it->second.position;
    it->second = {voice, position};
}

void VoiceMixer::mix(std::span<float> out, int sampleRate) {
    if (paused_ || sampleRate <= 0) {
        return;
    }
    const double frame = 1.0 / sampleRate;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const AudioClip& clip = *v.params.clip;
        const double length = clip.length();
        // Seconds of clip per output sample: pitch 2 at 48000 Hz steps by 1/24000.
        const double step = frame * std::max(0.0f, v.params.pitch);
        const float gain = v.params.volume * master_;
        bool finished = false;
        if (!v.params.paused) {
            for (float& sample : out) {
                if (!v.params.loop && v.position >= length) {
                    finished = true;
                    break;
                }
                sample += clip.sampleAt(v.position, v.params.loop) * gain;
                v.position += step;
            }
            if (v.params.loop && length > 0) {
                // Brings a loop back into range, for example from 2.3 to 0.3 in a 2 s clip; a zero
                // length would give NaN.
                v.position = std::fmod(v.position, length);
            }
            // Catches a voice that ended exactly with the buffer, so it goes now and not on the
            // next call.
            finished = finished || (!v.params.loop && v.position >= length);
        }
        it = finished ? voices_.erase(it) : std::next(it);
    }
}

} // namespace furrow
