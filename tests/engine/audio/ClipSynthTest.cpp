#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace furrow;

namespace {

float peak(const AudioClip& c) {
    float p = 0;
    for (float s : c.samples) {
        p = std::max(p, std::fabs(s));
    }
    return p;
}

float rms(const AudioClip& c) {
    double sum = 0;
    for (float s : c.samples) {
        sum += static_cast<double>(s) * s;
    }
    return c.samples.empty() ? 0.0f
                             : static_cast<float>(std::sqrt(sum / static_cast<double>(c.samples.size())));
}

} // namespace

TEST(ClipSynth, EveryBuiltInClipIsRegisteredAndAudible) {
    World w;
    registerAudioAssets(w);
    AudioLibrary& lib = AudioLibrary::of(w);
    ASSERT_EQ(builtInClipNames().size(), 16u);
    for (std::string_view name : builtInClipNames()) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(w.assets().has("clip", name));
        auto clip = lib.find(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length(), 0.04f);
        EXPECT_LE(peak(*clip), 1.0f);
        EXPECT_GE(peak(*clip), 0.5f);
        EXPECT_GT(rms(*clip), 0.02f); // more than a blip
    }
    EXPECT_EQ(lib.names().size(), builtInClipNames().size());
}

TEST(ClipSynth, ClipsAreTheSameEveryRunAndEachVoiceIsItsOwn) {
    for (std::string_view name : {"attach", "music_loop", "voice3"}) {
        EXPECT_EQ(synthesizeClip(name).samples, synthesizeClip(name).samples) << name;
    }
    std::vector<std::vector<float>> voices;
    for (int i = 0; i < 6; ++i) {
        voices.push_back(synthesizeClip("voice" + std::to_string(i)).samples);
    }
    for (std::size_t a = 0; a < voices.size(); ++a) {
        for (std::size_t b = a + 1; b < voices.size(); ++b) {
            EXPECT_NE(voices[a], voices[b]) << a << " " << b;
        }
    }
    EXPECT_TRUE(synthesizeClip("voice6").samples.empty());
    EXPECT_TRUE(synthesizeClip("nothing").samples.empty());
}

TEST(ClipSynth, LoopsHaveNoSeam) {
    // The engine's tones are 15, 30, 45 and 90 Hz over exactly one second: the sound repeats every
    // 1/15 s, so wrapping from the end to the start must be the same step as one period earlier.
    AudioClip engine = synthesizeClip("engine_loop");
    ASSERT_EQ(engine.samples.size(), 22050u);
    const std::size_t period = 22050 / 15;
    const auto& e = engine.samples;
    const std::size_t n = e.size();
    EXPECT_NEAR(e.front() - e.back(), e[n - period] - e[n - period - 1], 1e-3f);
    EXPECT_NEAR(e[0], e[period], 1e-3f);

    // The rotor hum (105, 210, 315 Hz, beaten at 21 Hz) repeats every 1/21 s.
    AudioClip rotor = synthesizeClip("rotor_loop");
    ASSERT_EQ(rotor.samples.size(), 22050u);
    const std::size_t beat = 22050 / 21;
    const auto& r = rotor.samples;
    EXPECT_NEAR(r.front() - r.back(), r[n - beat] - r[n - beat - 1], 1e-3f);
    EXPECT_NEAR(r[0], r[beat], 1e-3f);

    // The music ends every note inside the loop: silence meets silence.
    AudioClip music = synthesizeClip("music_loop");
    EXPECT_FLOAT_EQ(music.length(), 8.0f);
    EXPECT_LT(std::fabs(music.samples.front()), 0.01f);
    EXPECT_LT(std::fabs(music.samples.back()), 0.01f);
}
