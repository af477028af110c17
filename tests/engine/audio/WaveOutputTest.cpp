/*
 * Checks the audio path from playing sources to samples in a wave file, and the mixer underneath
 * it on its own. The first test drives a scene in timed runs, lets the scene end so that the
 * output completes its file, then reads the file back and counts loud frames window by window. The
 * second feeds the opener and the reader paths and files they must refuse, and compares the error
 * text. The last hands voices straight to a mixer with a small buffer, so that pitch, volume, loop
 * and pause show up as plain frame counts.
 */
#include "AudioTestScene.h"

#include "engine/audio/VoiceMixer.h"
#include "engine/audio/WaveFile.h"
#include "engine/audio/WaveFileOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using namespace furrow;
using namespace furrow::audiotest;

namespace {

// The process id in the directory name keeps test runs in parallel processes from overwriting each
// other's files. The directory is made on demand; tests remove their own files but leave the
// directory.
std::filesystem::path tempFile(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("furrow_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Frames in [from, to) louder than `level`.
std::size_t loudFrames(const AudioClip& c, std::size_t from, std::size_t to, float level) {
    // The comparison is strict, so a level of 0 counts every frame that is not exactly silent. The
    // end is clamped to the clip's length: a clip that is too short gives a lower count instead of
    // a read past its end.
    std::size_t n = 0;
    for (std::size_t i = from; i < std::min(to, c.samples.size()); ++i) {
        n += std::fabs(c.samples[i]) > level ? 1 : 0;
    }
    return n;
}

} // namespace

TEST(WaveOutput, PlayedSoundLandsInTheFileWherePlayedAndPauseIsSilence) {
    const auto path = tempFile("run.wav");
    // At 8000 frames a second the runs below end at frames 1600, 5600, 8000 and 13600; these are
    // the window edges checked after reading the file back.
    constexpr int kRate = 8000;
    {
        AudioTestScene s;
        std::string error;
        auto out = WaveFileOutput::open(path, kRate, error);
        ASSERT_TRUE(out) << error;
        // The scene's audio takes ownership of the output here, so the file can only be read after
        // the inner block has ended.
        s.audio.setOutput(std::move(out));
        AudioSource& a = s.source("one_second"); // level 0.5
        s.run(0.2f);
        a.play();
        s.run(0.5f);
        s.audio.listener().setPaused(true);
        s.run(0.3f);
        s.audio.listener().setPaused(false);
        s.run(0.7f);
        // The one-second clip has had 0.5 s before the pause and 0.7 s after it, so it has run
        // out. The pause itself uses up none of the clip.
        EXPECT_FALSE(a.isPlaying());
    } // the world ends, the output completes the file
    std::string error;
    auto wav = readWaveFile(path, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->sampleRate, kRate);
    ASSERT_EQ(wav->samples.size(), 13600u);                // 1.7 s
    EXPECT_EQ(loudFrames(*wav, 0, 1600, 0), 0u);           // before play
    // The threshold sits just under the clip's level of 0.5, so a frame that is missing or clearly
    // attenuated lowers the count.
    EXPECT_EQ(loudFrames(*wav, 1600, 5600, 0.45f), 4000u); // the first half second
    EXPECT_EQ(loudFrames(*wav, 5600, 8000, 0), 0u);        // paused
    // The second half second; the very end fades over the clip's last sample.
    EXPECT_GE(loudFrames(*wav, 8000, 12000, 0.45f), 3990u);
    EXPECT_EQ(loudFrames(*wav, 12000, 13600, 0), 0u); // over
    EXPECT_NEAR(wav->samples[3000], 0.5f, 1e-3f);
    std::filesystem::remove(path);
}

TEST(WaveOutput, FilesThatCannotBeWrittenOrReadSayWhy) {
    std::string error;
    EXPECT_FALSE(WaveFileOutput::open("/nonexistent-dir/x.wav", 8000, error));
    EXPECT_EQ(error, "wave file '/nonexistent-dir/x.wav' cannot be created");

    const auto junk = tempFile("junk.wav");
    // The text starts with the four letters of a real wave file, so the reader has to look further
    // than those to refuse it. The temporary stream closes at the end of the statement, before the
    // file is read.
    std::ofstream(junk) << "RIFF but not really a wave file at all, just some text here";
    EXPECT_FALSE(readWaveFile(junk, error));
    EXPECT_NE(error.find("not a wave file"), std::string::npos) << error;

    // A file cut short after its header.
    const auto cut = tempFile("cut.wav");
    {
        auto w = WaveWriter::create(cut, 8000, error);
        ASSERT_TRUE(w);
        // 8000 samples at two bytes each make the 16000 bytes that the header will promise.
        std::vector<float> second(8000, 0.25f);
        w->write(second);
        ASSERT_TRUE(w->finish(error)) << error;
    }
    // Keeps the 44 header bytes and 1000 bytes of samples, so the header stays readable but no
    // longer matches the length of the file.
    std::filesystem::resize_file(cut, 44 + 1000);
    EXPECT_FALSE(readWaveFile(cut, error));
    EXPECT_NE(error.find("cut short: the header promises 16000 bytes of samples, the file has 1000"),
              std::string::npos)
        << error;
    std::filesystem::remove(junk);
    std::filesystem::remove(cut);
}

TEST(VoiceMixer, AddsVoicesAtTheirPitchVolumeAndLoop) {
    auto clip = std::make_shared<const AudioClip>(AudioTestTone("tone", 0.01f, 0.5f)); // 10 samples
    struct Case {
        const char* name;
        VoiceParams voice;
        float master;
        float expectFirst;
        std::size_t expectLoudFrames; // of 40 at 1000 Hz
    };
    // The first frame is clip level times voice volume times master volume: 0.5 * 1 * 0.2 = 0.1
    // for the master case. The loud frames are the clip's 10 samples divided by the pitch, so
    // pitch 2 leaves 5; a loop fills all 40.
    const Case cases[] = {
        {"plain", {clip, 1.0f, 1, false}, 1, 0.5f, 10},
        {"quieter", {clip, 0.5f, 1, false}, 1, 0.25f, 10},
        {"master volume", {clip, 1.0f, 1, false}, 0.2f, 0.1f, 10},
        {"double pitch ends in half the time", {clip, 1.0f, 2, false}, 1, 0.5f, 5},
        {"looping fills every frame", {clip, 1.0f, 1, true}, 1, 0.5f, 40},
        {"paused voice is silent", {clip, 1.0f, 1, false, true}, 1, 0, 0},
    };
    for (const auto& c : cases) {
        VoiceMixer mixer;
        mixer.setMasterVolume(c.master);
        mixer.start(1, c.voice);
        std::vector<float> out(40, 0.0f);
        mixer.mix(out, 1000);
        AudioClip mixed{"out", 1000, out};
        EXPECT_NEAR(out[0], c.expectFirst, 1e-5f) << c.name;
        EXPECT_EQ(loudFrames(mixed, 0, 40, 0.01f), c.expectLoudFrames) << c.name;
        // A voice that reaches its end is dropped within the same mix call. Looping and paused
        // voices have not ended and must still be counted.
        EXPECT_EQ(mixer.voiceCount(), c.voice.loop || c.voice.paused ? 1u : 0u) << c.name;
    }
    // Two voices add; the listener pause holds both.
    VoiceMixer mixer;
    mixer.start(1, {clip, 1.0f, 1, false});
    mixer.start(2, {clip, 0.5f, 1, false});
    std::vector<float> out(4, 0.0f);
    mixer.setPaused(true);
    mixer.mix(out, 1000);
    EXPECT_EQ(out[0], 0);
    mixer.setPaused(false);
    mixer.mix(out, 1000);
    // The two voices sum to 0.5 * 1 + 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(out[0], 0.75f, 1e-5f);
}
