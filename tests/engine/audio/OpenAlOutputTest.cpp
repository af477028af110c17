/*
 * Plays one paused and one sounding voice through OpenAL, records the mix to a wave file and
 * measures how loud two stretches of it are. The settings file and environment variables must be
 * in place before the output is opened, and the output must be closed before the file is read.
 * Sleeps set the timeline, because the device records in real time.
 */
#include "engine/audio/OpenAlOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <unistd.h>

using namespace furrow;

namespace {

// A 440 Hz sine of amplitude 0.5 at 22050 samples a second, the same rate as the device is set to;
// 0.3 s makes 6615 samples.
std::shared_ptr<const AudioClip> tone(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = 22050;
    for (int i = 0; i < static_cast<int>(seconds * 22050); ++i) {
        clip->samples.push_back(0.5f * std::sin(2 * 3.14159265f * 440 * static_cast<float>(i) / 22050));
    }
    return clip;
}

// The library writes an extended header; only its 16-bit mono data chunk matters here.
std::optional<AudioClip> readDeviceWave(const std::filesystem::path& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t data = bytes.find("data");
    // The 44-byte minimum also keeps the fixed header offsets read below within the string.
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || data == std::string::npos) {
        why = "not a wave file: " + path.string();
        return std::nullopt;
    }
    // Joins two bytes, low one first: 0x22 then 0x56 gives 0x5622, which is 22050. The cast to
    // unsigned char stops bytes above 127 from turning negative.
    auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    if (u16(22) != 1 || u16(34) != 16) {
        why = "expected 16-bit mono, got " + std::to_string(u16(22)) + " channels of " +
              std::to_string(u16(34)) + " bits";
        return std::nullopt;
    }
    AudioClip clip;
    clip.sampleRate = static_cast<int>(u16(24) | u16(26) << 16);
    // Skips the chunk's 4-byte tag and 4-byte size, then reads to the end of the file; an odd last
    // byte is left out.
    for (std::size_t i = data + 8; i + 1 < bytes.size(); i += 2) {
        clip.samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(i))) / 32768.0f);
    }
    return clip;
}

double loudness(const AudioClip& clip) {
    double sum = 0;
    for (float s : clip.samples) {
        sum += std::abs(s);
    }
    return clip.samples.empty() ? 0 : sum / static_cast<double>(clip.samples.size());
}

} // namespace

// OpenAL Soft's own wave-file device stands in for a sound card: what the output plays is mixed
// into a file, in real time, by the library itself. It reads its settings when first used, so
// this is the only OpenAL test of this program.
TEST(OpenAlOutput, PlaysVoicesThroughTheLibrarysWaveDevice) {
    // The process id keeps runs at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("furrow-openal-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto wave = dir / "device.wav";
    std::ofstream(dir / "alsoft.conf")
        << "[general]\nchannels = mono\nsample-type = int16\nfrequency = 22050\n"
        << "[wave]\nfile = " << wave.string() << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);

    std::string why;
    auto out = OpenAlOutput::open(why);
    ASSERT_TRUE(out) << why;
    out->setMasterVolume(1);
    VoiceParams held{tone(1.0f), 1, 1, true, true}; // paused: must not be heard
    out->start(1, held);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    VoiceParams playing{tone(0.3f), 1, 1, false, false};
    out->start(2, playing);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    out->stop(1);
    out->stop(2);
    EXPECT_EQ(out->voiceCount(), 0);
    out.reset(); // the library finishes the file when the device closes
    unsetenv("ALSOFT_DRIVERS");
    unsetenv("ALSOFT_CONF");

    auto clip = readDeviceWave(wave, why);
    // Removed before the assertions below, so a failed one leaves no folder behind.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(clip) << why;
    // Guards the iterators below, which reach 0.55 s into the recording.
    ASSERT_GT(clip->length(), 0.6f);
    AudioClip before = *clip, during = *clip;
    // The second voice starts after about 0.3 s and lasts to about 0.6 s. The windows, 0 to 0.25 s
    // and 0.35 to 0.55 s, leave 0.05 s on each side for timing drift.
    before.samples.resize(static_cast<std::size_t>(0.25f * static_cast<float>(clip->sampleRate)));
    during.samples.assign(
        clip->samples.begin() + static_cast<std::ptrdiff_t>(0.35f * static_cast<float>(clip->sampleRate)),
        clip->samples.begin() + static_cast<std::ptrdiff_t>(0.55f * static_cast<float>(clip->sampleRate)));
    EXPECT_LT(loudness(before), 0.005) << "the paused voice is silent";
    // A sine of amplitude 0.5 averages about 0.32 in absolute value, well above this limit.
    EXPECT_GT(loudness(during), 0.1) << "the playing voice is heard";
}
