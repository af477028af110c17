/*
 * Builds clips by adding sounds into one buffer of samples. A Track starts silent; add(), noise()
 * and vowel() each sum onto what is there, so they may overlap and come in any order. tremolo()
 * and normalize() rework the whole buffer as it stands, so they belong after the sounds they
 * should affect, and finish() then gives the clip away. Times are in seconds, turned into sample
 * positions by index(), and phases are counted in cycles, not radians.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace furrow::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

float oscillator(Wave wave, double phase) {
    double p = phase - std::floor(phase); // 0..1
    switch (wave) {
    case Wave::Sine:
        return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Square:
        return p < 0.5 ? 0.8f : -0.8f; // a square is much louder than a sine at the same peak
    case Wave::Triangle:
        // Rises from -1 at p = 0 through 0 at 0.25 to 1 at 0.5, then falls back the same way.
        return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Saw:
        return static_cast<float>(2 * p - 1) * 0.8f;
    }
    return 0;
}

float envelope(float t, float length, float attack, float release, float decay) {
    float level = 1;
    if (attack > 0 && t < attack) {
        level = t / attack;
    }
    if (release > 0 && length - t < release) {
        // Takes the lower of the two ramps, so a note too short for both never reaches full level:
        // with length 0.04, attack 0.005 and release 0.05 it peaks at 0.035 / 0.05 = 0.7.
        level = std::min(level, std::max(0.0f, (length - t) / release));
    }
    if (decay > 0) {
        // Decay counts from the end of the attack and multiplies the ramps; at decay 3 the level
        // is about 0.05 one second later.
        level *= std::exp(-decay * std::max(0.0f, t - attack));
    }
    return level;
}

// xorshift32: small and the same everywhere.
std::uint32_t nextRandom(std::uint32_t& state) {
    // A state of zero would stay zero for good, so callers must start from another value.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float formantGain(float freq, float centre, float width) {
    // Gain is 1 at the centre and half at one width away: with centre 700 and width 90, 790 Hz
    // gives 0.5.
    float d = (freq - centre) / width;
    return 1.0f / (1.0f + d * d);
}

} // namespace

float semitone(int fromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

Track::Track(std::string name, float seconds, int sampleRate) {
    clip_.name = std::move(name);
    clip_.sampleRate = sampleRate;
    clip_.samples.assign(frameCount(seconds, sampleRate), 0.0f);
}

std::size_t frameCount(float seconds, int sampleRate) {
    return static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate)));
}

std::size_t Track::index(float seconds) const {
    // Held to the track's bounds, so a sound that runs over the end is cut off: in a one-second
    // track at 22050 Hz, 1.4 s gives 22050 and not 30870.
    return std::min(clip_.samples.size(),
                    static_cast<std::size_t>(
                        std::lround(std::max(0.0f, seconds) * static_cast<float>(clip_.sampleRate))));
}

void Track::add(const Note& n) {
    const std::size_t from = index(n.start);
    const std::size_t to = index(n.start + n.length);
    const double dt = 1.0 / clip_.sampleRate;
    const float slideTo = n.freqEnd > 0 ? n.freqEnd : n.freq;
    double phase = n.phase;
    for (std::size_t i = from; i < to; ++i) {
        auto t = static_cast<float>(static_cast<double>(i - from) * dt);
        float along = n.length > 0 ? t / n.length : 0;
        float freq = n.freq + (slideTo - n.freq) * along;
        if (n.vibratoDepth > 0) {
            freq *= 1.0f + n.vibratoDepth * static_cast<float>(std::sin(kTwoPi * n.vibratoHz * t));
        }
        clip_.samples[i] +=
            oscillator(n.wave, phase) * n.gain * envelope(t, n.length, n.attack, n.release, n.decay);
        // The phase is summed step by step from the current frequency. Computing it as frequency
        // times t would make the wave jump while a slide or vibrato changes the pitch.
        phase += freq * dt;
    }
}

void Track::noise(float start, float length, float gain, float decay, float smoothing, std::uint32_t seed) {
    const std::size_t from = index(start);
    const std::size_t to = index(start + length);
    std::uint32_t state = seed ? seed : 1;
    float low = 0;
    for (std::size_t i = from; i < to; ++i) {
        float t = static_cast<float>(i - from) / static_cast<float>(clip_.sampleRate);
        // The low 16 bits, 0 to 65535, are spread over -1 to 1.
        float white = static_cast<float>(nextRandom(state) & 0xffff) / 32767.5f - 1.0f;
        low = low * smoothing + white * (1.0f - smoothing);
        clip_.samples[i] += low * gain * envelope(t, length, 0.002f, 0.01f, decay);
    }
}

void Track::vowel(float start, float length, float pitchFrom, float pitchTo, float formant1, float formant2,
                  float gain) {
    const std::size_t from = index(start);
    const std::size_t to = index(start + length);
    const double dt = 1.0 / clip_.sampleRate;
    // Set a little below half the sample rate, since harmonics above half would fold back as false
    // tones. At 22050 Hz the limit is 9922.5 Hz, so a 300 Hz pitch gets 33 harmonics, while a 200
    // Hz one stops at kMaxHarmonics.
    const float nyquist = static_cast<float>(clip_.sampleRate) * 0.45f;
    constexpr int kMaxHarmonics = 40;
    float rolloff[kMaxHarmonics + 1];
    for (int h = 1; h <= kMaxHarmonics; ++h) {
        rolloff[h] = 1.0f / std::sqrt(static_cast<float>(h));
    }
    double phase = 0;
    for (std::size_t i = from; i < to; ++i) {
        auto t = static_cast<float>(static_cast<double>(i - from) * dt);
        float f0 = pitchFrom + (pitchTo - pitchFrom) * (length > 0 ? t / length : 0);
        // sin(h·θ) for every harmonic from one sine and cosine: sin((h+1)θ) = 2cosθ·sin(hθ) - sin((h-1)θ).
        const double theta = kTwoPi * phase;
        const double twoCos = 2 * std::cos(theta);
        // The recurrence starts from sin(0) = 0 and sin(θ), the values for harmonics 0 and 1.
        double below = 0, current = std::sin(theta);
        float sum = 0;
        for (int h = 1; h * f0 < nyquist && h <= kMaxHarmonics; ++h) {
            float f = static_cast<float>(h) * f0;
            // The constant 0.05 keeps harmonics far from both formants faintly present.
            float a = formantGain(f, formant1, 90) + 0.6f * formantGain(f, formant2, 120) + 0.05f;
            sum += a * static_cast<float>(current) * rolloff[h];
            double next = twoCos * current - below;
            below = current;
            current = next;
        }
        clip_.samples[i] += sum * gain * envelope(t, length, 0.03f, 0.06f, 0);
        phase += f0 * dt;
        // Dropping whole cycles changes no harmonic, as each runs a whole number of times per
        // cycle.
        phase -= std::floor(phase);
    }
}

void Track::tremolo(float hz, float depth) {
    for (std::size_t i = 0; i < clip_.samples.size(); ++i) {
        double t = static_cast<double>(i) / clip_.sampleRate;
        // The factor moves between 1 - depth and 1: at depth 0.4 it starts at 0.8 and swings from
        // 0.6 to 1.
        clip_.samples[i] *=
            1.0f - depth * 0.5f + depth * 0.5f * static_cast<float>(std::sin(kTwoPi * hz * t));
    }
}

void Track::normalize(float peak) {
    float loudest = 0;
    for (float s : clip_.samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // A silent track is left alone, which also avoids dividing by zero. Quiet tracks are raised as
    // well as loud ones lowered.
    if (loudest > 0) {
        for (float& s : clip_.samples) {
            s *= peak / loudest;
        }
    }
}

AudioClip Track::finish() && {
    // Moves the samples out, so the track is spent afterwards; the && makes callers write
    // std::move(track).finish().
    return std::move(clip_);
}

} // namespace furrow::synth
