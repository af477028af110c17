#include "engine/audio/AudioAssets.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/core/World.h"

#include <array>
#include <string>

namespace furrow {

using namespace synth;

namespace {

AudioClip click() {
    Track t("click", 0.06f);
    t.add({.length = 0.05f,
           .freq = 1500,
           .freqEnd = 900,
           .gain = 0.6f,
           .attack = 0.001f,
           .release = 0.02f,
           .decay = 60});
    t.noise(0, 0.012f, 0.3f, 200, 0.3f, 7);
    t.normalize(0.7f);
    return std::move(t).finish();
}

// A heavy clunk and a short metal ring: an implement hooks on.
AudioClip attach() {
    Track t("attach", 0.45f);
    t.noise(0, 0.06f, 0.6f, 40, 0.6f, 11);
    t.add({.length = 0.16f, .freq = 180, .freqEnd = 120, .wave = Wave::Square, .gain = 0.45f, .decay = 20});
    t.add({.start = 0.05f,
           .length = 0.38f,
           .freq = 880,
           .gain = 0.25f,
           .attack = 0.002f,
           .release = 0.1f,
           .decay = 12});
    t.add({.start = 0.05f,
           .length = 0.38f,
           .freq = 1320,
           .gain = 0.12f,
           .attack = 0.002f,
           .release = 0.1f,
           .decay = 16});
    t.normalize(0.8f);
    return std::move(t).finish();
}

// A release and a falling tone: an implement comes off.
AudioClip detach() {
    Track t("detach", 0.35f);
    t.noise(0, 0.04f, 0.4f, 50, 0.5f, 13);
    t.add({.length = 0.25f, .freq = 620, .freqEnd = 310, .wave = Wave::Triangle, .gain = 0.5f, .decay = 6});
    t.add({.start = 0.16f, .length = 0.12f, .freq = 140, .wave = Wave::Square, .gain = 0.3f, .decay = 25});
    t.normalize(0.8f);
    return std::move(t).finish();
}

// Four rising notes: one field done.
AudioClip fieldFinished() {
    Track t("field_finished", 0.95f);
    const std::array<int, 4> notes{3, 7, 10, 15}; // C5 E5 G5 C6
    for (std::size_t i = 0; i < notes.size(); ++i) {
        float last = i + 1 == notes.size() ? 1.0f : 0.0f;
        t.add({.start = 0.12f * static_cast<float>(i),
               .length = 0.16f + 0.4f * last,
               .freq = semitone(notes[i]),
               .wave = Wave::Triangle,
               .gain = 0.5f,
               .release = 0.08f + 0.2f * last,
               .decay = 3});
    }
    t.normalize(0.75f);
    return std::move(t).finish();
}

// A short run up and a held major chord.
AudioClip levelClear() {
    Track t("level_clear", 2.0f);
    const std::array<int, 4> run{-2, 3, 7, 10}; // G4 C5 E5 G5
    for (std::size_t i = 0; i < run.size(); ++i) {
        t.add({.start = 0.14f * static_cast<float>(i),
               .length = 0.14f,
               .freq = semitone(run[i]),
               .wave = Wave::Square,
               .gain = 0.25f,
               .release = 0.04f});
    }
    for (int n : {3, 7, 10, 15}) {
        t.add({.start = 0.56f,
               .length = 1.4f,
               .freq = semitone(n),
               .wave = Wave::Triangle,
               .gain = 0.3f,
               .attack = 0.02f,
               .release = 0.5f,
               .decay = 0.6f,
               .vibratoHz = 5,
               .vibratoDepth = 0.004f});
    }
    t.normalize(0.8f);
    return std::move(t).finish();
}

// Four falling notes, the last sagging: the level is lost.
AudioClip levelFail() {
    Track t("level_fail", 1.5f);
    const std::array<int, 3> steps{-2, -3, -4}; // G4 F#4 F4
    for (std::size_t i = 0; i < steps.size(); ++i) {
        t.add({.start = 0.3f * static_cast<float>(i),
               .length = 0.28f,
               .freq = semitone(steps[i]),
               .wave = Wave::Saw,
               .gain = 0.3f,
               .release = 0.06f});
    }
    t.add({.start = 0.9f,
           .length = 0.6f,
           .freq = semitone(-5),
           .freqEnd = semitone(-7),
           .wave = Wave::Saw,
           .gain = 0.3f,
           .release = 0.25f,
           .vibratoHz = 6,
           .vibratoDepth = 0.01f});
    t.normalize(0.7f);
    return std::move(t).finish();
}

// Two square tones a third apart, like a vehicle horn.
AudioClip horn() {
    Track t("horn", 0.7f);
    for (float f : {370.0f, 466.0f}) {
        t.add({.length = 0.7f,
               .freq = f,
               .wave = Wave::Square,
               .gain = 0.3f,
               .attack = 0.02f,
               .release = 0.06f,
               .vibratoHz = 7,
               .vibratoDepth = 0.003f});
    }
    t.normalize(0.7f);
    return std::move(t).finish();
}

// One second of a diesel idle. Every frequency is a whole number of hertz, so the end meets the
// start and the loop has no seam; the game raises the pitch with speed.
AudioClip engineLoop() {
    Track t("engine_loop", 1.0f);
    t.add({.length = 1.0f,
           .freq = 45,
           .wave = Wave::Saw,
           .gain = 0.4f,
           .attack = 0,
           .release = 0,
           .phase = 0.25f});
    t.add({.length = 1.0f,
           .freq = 90,
           .wave = Wave::Square,
           .gain = 0.12f,
           .attack = 0,
           .release = 0,
           .phase = 0.25f});
    t.add({.length = 1.0f, .freq = 30, .gain = 0.3f, .attack = 0, .release = 0});
    t.tremolo(15, 0.5f);
    t.normalize(0.6f);
    return std::move(t).finish();
}

// One second of rotor hum: a buzzing fundamental with two overtones, beaten by the blade pass.
// Every frequency divides the sample rate and the saw starts off an edge, so the loop has no seam;
// the game raises pitch and volume with the engine.
AudioClip rotorLoop() {
    Track t("rotor_loop", 1.0f);
    t.add({.length = 1.0f,
           .freq = 105,
           .wave = Wave::Saw,
           .gain = 0.35f,
           .attack = 0,
           .release = 0,
           .phase = 0.25f});
    t.add({.length = 1.0f, .freq = 210, .wave = Wave::Triangle, .gain = 0.2f, .attack = 0, .release = 0});
    t.add({.length = 1.0f,
           .freq = 315,
           .wave = Wave::Square,
           .gain = 0.05f,
           .attack = 0,
           .release = 0,
           .phase = 0.25f});
    t.tremolo(21, 0.35f);
    t.normalize(0.6f);
    return std::move(t).finish();
}

// Eight seconds at 120 beats a minute: C, A minor, F, G, with bass, pad and a little tune. Every
// note ends inside the loop, so it repeats without a click.
AudioClip musicLoop() {
    Track t("music_loop", 8.0f);
    struct Chord {
        int bass;
        std::array<int, 3> pad;
    };
    const std::array<Chord, 4> chords{
        {{-21, {-9, -5, -2}}, {-24, {-12, -9, -5}}, {-28, {-4, 0, 3}}, {-26, {-14, -10, -7}}}};
    for (std::size_t c = 0; c < chords.size(); ++c) {
        float bar = 2.0f * static_cast<float>(c);
        for (int beat = 0; beat < 4; ++beat) {
            t.add({.start = bar + 0.5f * static_cast<float>(beat),
                   .length = 0.45f,
                   .freq = semitone(chords[c].bass),
                   .wave = Wave::Triangle,
                   .gain = 0.35f,
                   .release = 0.1f,
                   .decay = 2});
        }
        for (int n : chords[c].pad) {
            t.add({.start = bar,
                   .length = 2.0f,
                   .freq = semitone(n),
                   .gain = 0.1f,
                   .attack = 0.3f,
                   .release = 0.4f});
        }
    }
    constexpr int kRest = 99;
    const std::array<int, 32> tune{7, 10,    12, 10, 7, kRest, 5, 3,     3, 5, 7,  kRest, 12, 10, 7, 5,
                                   3, kRest, 3,  5,  7, 5,     3, kRest, 5, 7, 10, kRest, 7,  5,  2, kRest};
    for (std::size_t i = 0; i < tune.size(); ++i) {
        if (tune[i] != kRest) {
            t.add({.start = 0.25f * static_cast<float>(i),
                   .length = 0.22f,
                   .freq = semitone(tune[i]),
                   .wave = Wave::Triangle,
                   .gain = 0.22f,
                   .attack = 0.01f,
                   .release = 0.08f});
        }
    }
    t.normalize(0.6f);
    return std::move(t).finish();
}

// A few voiced syllables with a falling pitch, standing in for a recorded voice prompt. Each index
// has its own count of syllables, vowels and pitch.
AudioClip voice(int index) {
    struct Vowel {
        float f1, f2;
    };
    constexpr std::array<Vowel, 5> vowels{{{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}}};
    const int syllables = 2 + index % 3;
    const float base = 140.0f + 14.0f * static_cast<float>(index);
    float lengths = 0;
    for (int s = 0; s < syllables; ++s) {
        lengths += 0.2f + 0.03f * static_cast<float>((index + s) % 3) + 0.05f;
    }
    Track t("voice" + std::to_string(index), lengths + 0.1f);
    float at = 0.02f;
    for (int s = 0; s < syllables; ++s) {
        const Vowel& v = vowels[static_cast<std::size_t>((index * 2 + s * 3) % 5)];
        float length = 0.2f + 0.03f * static_cast<float>((index + s) % 3);
        float fall = s + 1 == syllables ? 0.8f : 0.95f;
        float from = base * (1.08f - 0.04f * static_cast<float>(s));
        t.vowel(at, length, from, from * fall, v.f1, v.f2, 0.3f);
        at += length + 0.05f;
    }
    t.normalize(0.8f);
    return std::move(t).finish();
}

} // namespace

const std::vector<std::string_view>& builtInClipNames() {
    static const std::vector<std::string_view> names{"click",       "attach",     "detach", "field_finished",
                                                     "level_clear", "level_fail", "horn",   "engine_loop",
                                                     "rotor_loop",  "music_loop", "voice0", "voice1",
                                                     "voice2",      "voice3",     "voice4", "voice5"};
    return names;
}

AudioClip synthesizeClip(std::string_view name) {
    if (name == "click") {
        return click();
    }
    if (name == "attach") {
        return attach();
    }
    if (name == "detach") {
        return detach();
    }
    if (name == "field_finished") {
        return fieldFinished();
    }
    if (name == "level_clear") {
        return levelClear();
    }
    if (name == "level_fail") {
        return levelFail();
    }
    if (name == "horn") {
        return horn();
    }
    if (name == "engine_loop") {
        return engineLoop();
    }
    if (name == "rotor_loop") {
        return rotorLoop();
    }
    if (name == "music_loop") {
        return musicLoop();
    }
    if (name.size() == 6 && name.substr(0, 5) == "voice" && name[5] >= '0' && name[5] <= '5') {
        return voice(name[5] - '0');
    }
    return AudioClip{std::string(name), 22050, {}};
}

void registerAudioAssets(World& world) {
    AudioLibrary& library = AudioLibrary::of(world);
    for (std::string_view name : builtInClipNames()) {
        library.add(synthesizeClip(name));
        world.assets().add("clip", name);
    }
}

} // namespace furrow
