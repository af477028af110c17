#pragma once
// A small additive synthesiser for the game's own sounds. Everything is computed from the notes
// given, with our own noise generator, so a clip comes out sample for sample the same every run.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace furrow::synth {

enum class Wave { Sine, Square, Triangle, Saw };

struct Note {
    float start = 0;   // seconds into the clip
    float length = 0;  // seconds
    float freq = 440;  // Hz at the start
    float freqEnd = 0; // Hz at the end (a slide); 0: no slide
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    float attack = 0.005f; // linear rise; 0: starts at full level
    float release = 0.05f; // linear fall to silence at the end; 0: ends at full level
    float decay = 0;       // exponential fall per second after the attack
    float vibratoHz = 0;
    float vibratoDepth = 0; // fraction of the frequency
    // Where in its cycle the wave starts (0..1). Off zero, the edges of a square or saw whose
    // frequency divides the sample rate fall between samples, not on them, where rounding would
    // pick a side.
    float phase = 0;
};

// Samples in `seconds` at `sampleRate`, as a track of that length holds.
std::size_t frameCount(float seconds, int sampleRate);
// Frequency of a note by semitones from A4 (440 Hz).
float semitone(int fromA4);

class Track {
  public:
    Track(std::string name, float seconds, int sampleRate = 22050);

    void add(const Note& note);
    // A burst of noise, smoothed by a one-pole low-pass (0: raw, towards 1: duller).
    void noise(float start, float length, float gain, float decay, float smoothing, std::uint32_t seed);
    // A vowel-like sound: harmonics of a falling pitch shaped by two formants.
    void vowel(float start, float length, float pitchFrom, float pitchTo, float formant1, float formant2,
               float gain);
    // Multiplies the whole track by 1 - depth/2 + depth/2 · sin(2π·hz·t).
    void tremolo(float hz, float depth);
    // Scales the loudest sample to `peak`.
    void normalize(float peak);

    AudioClip finish() &&;

  private:
    std::size_t index(float seconds) const;
    AudioClip clip_;
};

} // namespace furrow::synth
