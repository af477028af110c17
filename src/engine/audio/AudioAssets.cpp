#include "engine/audio/AudioAssets.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/ClipFile.h"
#include "engine/audio/Synth.h"
#include "engine/core/World.h"

#include <array>
#include <string>

namespace furrow {

using namespace synth;

namespace {

void click(Track& t) {
    t.add({.length = 0.05f,
           .freq = 1500,
           .freqEnd = 900,
           .gain = 0.6f,
           .attack = 0.001f,
           .release = 0.02f,
           .decay = 60});
    t.noise(0, 0.012f, 0.3f, 200, 0.3f, 7);
    t.normalize(0.7f);
}

// A heavy clunk and a short metal ring: an implement hooks on.
void attach(Track& t) {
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
}

// A release and a falling tone: an implement comes off.
void detach(Track& t) {
    t.noise(0, 0.04f, 0.4f, 50, 0.5f, 13);
    t.add({.length = 0.25f, .freq = 620, .freqEnd = 310, .wave = Wave::Triangle, .gain = 0.5f, .decay = 6});
    t.add({.start = 0.16f, .length = 0.12f, .freq = 140, .wave = Wave::Square, .gain = 0.3f, .decay = 25});
    t.normalize(0.8f);
}

// Four rising notes: one field done.
void fieldFinished(Track& t) {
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
}

// A short run up and a held major chord.
void levelClear(Track& t) {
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
}

// Four falling notes, the last sagging: the level is lost.
void levelFail(Track& t) {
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
}

// Two square tones a third apart, like a vehicle horn.
void horn(Track& t) {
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
}

// One second of a diesel idle. Every frequency is a whole number of hertz, so the end meets the
// start and the loop has no seam; the game raises the pitch with speed.
void engineLoop(Track& t) {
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
}

// One second of rotor hum: a buzzing fundamental with two overtones, beaten by the blade pass.
// Every frequency divides the sample rate and the saw starts off an edge, so the loop has no seam;
// the game raises pitch and volume with the engine.
void rotorLoop(Track& t) {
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
}

// Eight seconds at 120 beats a minute: C, A minor, F, G, with bass, pad and a little tune. Every
// note ends inside the loop, so it repeats without a click.
void musicLoop(Track& t) {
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
}

// A few voiced syllables with a falling pitch, standing in for a recorded voice prompt. Each index
// has its own count of syllables, vowels and pitch.
int voiceSyllables(int index) {
    return 2 + index % 3;
}
float voiceSyllableLength(int index, int syllable) {
    return 0.2f + 0.03f * static_cast<float>((index + syllable) % 3);
}
float voiceSeconds(int index) {
    float lengths = 0;
    for (int s = 0; s < voiceSyllables(index); ++s) {
        lengths += voiceSyllableLength(index, s) + 0.05f;
    }
    return lengths + 0.1f;
}

void voice(Track& t, int index) {
    struct Vowel {
        float f1, f2;
    };
    constexpr std::array<Vowel, 5> vowels{{{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}}};
    const int syllables = voiceSyllables(index);
    const float base = 140.0f + 14.0f * static_cast<float>(index);
    float at = 0.02f;
    for (int s = 0; s < syllables; ++s) {
        const Vowel& v = vowels[static_cast<std::size_t>((index * 2 + s * 3) % 5)];
        float length = voiceSyllableLength(index, s);
        float fall = s + 1 == syllables ? 0.8f : 0.95f;
        float from = base * (1.08f - 0.04f * static_cast<float>(s));
        t.vowel(at, length, from, from * fall, v.f1, v.f2, 0.3f);
        at += length + 0.05f;
    }
    t.normalize(0.8f);
}

template <int Index>
void voiceOf(Track& t) {
    voice(t, Index);
}

// Each clip's length is fixed here, apart from how it is composed, so a run that hears nothing
// knows every length without composing a note.
struct Recipe {
    std::string_view name;
    float seconds;
    void (*compose)(Track&);
};

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all{
        {"click", 0.06f, click},
        {"attach", 0.45f, attach},
        {"detach", 0.35f, detach},
        {"field_finished", 0.95f, fieldFinished},
        {"level_clear", 2.0f, levelClear},
        {"level_fail", 1.5f, levelFail},
        {"horn", 0.7f, horn},
        {"engine_loop", 1.0f, engineLoop},
        {"rotor_loop", 1.0f, rotorLoop},
        {"music_loop", 8.0f, musicLoop},
        {"voice0", voiceSeconds(0), voiceOf<0>},
        {"voice1", voiceSeconds(1), voiceOf<1>},
        {"voice2", voiceSeconds(2), voiceOf<2>},
        {"voice3", voiceSeconds(3), voiceOf<3>},
        {"voice4", voiceSeconds(4), voiceOf<4>},
        {"voice5", voiceSeconds(5), voiceOf<5>},
    };
    return all;
}

const Recipe* recipeOf(std::string_view name) {
    for (const Recipe& r : recipes()) {
        if (r.name == name) {
            return &r;
        }
    }
    return nullptr;
}

// From the cache when it holds an undamaged copy of this version, else composed and kept there.
AudioClip cachedClip(const Recipe& recipe, const DiskCache& cache) {
    const std::string name(recipe.name);
    if (auto kept = decodeClip(cache.read(name, kBuiltInClipsVersion, "clip"), name)) {
        return std::move(*kept);
    }
    AudioClip made = synthesizeClip(name);
    cache.write(name, kBuiltInClipsVersion, "clip", encodeClip(made));
    return made;
}

} // namespace

const std::vector<std::string_view>& builtInClipNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Recipe& r : recipes()) {
            out.push_back(r.name);
        }
        return out;
    }();
    return names;
}

AudioClip synthesizeClip(std::string_view name) {
    const Recipe* r = recipeOf(name);
    if (!r) {
        return AudioClip{std::string(name), kClipRate, {}};
    }
    Track t(std::string(name), r->seconds, kClipRate);
    r->compose(t);
    return std::move(t).finish();
}

AudioClip silentClip(std::string_view name) {
    const Recipe* r = recipeOf(name);
    return AudioClip{std::string(name), kClipRate, {}, r ? frameCount(r->seconds, kClipRate) : 0};
}

void registerAudioAssets(World& world, ClipSounds sounds, const DiskCache& cache) {
    AudioLibrary& library = AudioLibrary::of(world);
    for (const Recipe& r : recipes()) {
        world.assets().add("clip", r.name);
        if (sounds == ClipSounds::Unheard) {
            library.add(silentClip(r.name));
        } else if (r.name == "music_loop") {
            // The longest to compose and wanted from the first screen on.
            library.addMadeOnWorker(std::string(r.name), [&r, cache] { return cachedClip(r, cache); });
        } else {
            library.addMade(std::string(r.name), [&r, cache] { return cachedClip(r, cache); });
        }
    }
}

} // namespace furrow
