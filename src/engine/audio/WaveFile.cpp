/*
 * Writes and reads mono 16-bit PCM wave files with one fixed 44-byte header. A writer starts with
 * a header that counts no frames, appends samples while counting them in frames_, and on finish()
 * seeks back to put the real sizes in. Once finished_ is set, later writes and finishes do
 * nothing. Reading loads the whole file into memory and accepts only this same layout, so chunks
 * in another order are refused.
 */
#include "engine/audio/WaveFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace furrow {

namespace {

constexpr std::size_t kHeaderSize = 44;

// Low byte first, as the format demands whatever the machine's own order: 0x1234 is stored as
// 0x34, 0x12.
void put16(char* at, std::uint16_t v) {
    at[0] = static_cast<char>(v & 0xff);
    at[1] = static_cast<char>(v >> 8);
}

void put32(char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<char>((v >> (8 * i)) & 0xff);
    }
}

std::uint32_t get32(const unsigned char* at) {
    // The top byte is widened to unsigned before its shift, because as a plain int a value of 0x80
    // or more would shift into the sign bit.
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

std::uint16_t get16(const unsigned char* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::array<char, kHeaderSize> header(int sampleRate, std::uint64_t frames) {
    std::array<char, kHeaderSize> h{};
    // Two bytes a frame. The cap keeps the 36 + dataBytes below from wrapping past 32 bits on a
    // very long recording.
    auto dataBytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(frames * 2, 0xffffffffu - 36));
    std::memcpy(h.data(), "RIFF", 4);
    // This size leaves out the first 8 bytes of the file: 44 - 8 = 36 bytes of header, plus the
    // samples.
    put32(h.data() + 4, 36 + dataBytes);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    put32(h.data() + 16, 16);
    put16(h.data() + 20, 1); // PCM
    put16(h.data() + 22, 1); // mono
    put32(h.data() + 24, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second at 2 bytes a frame, so 44100 Hz gives 88200.
    put32(h.data() + 28, static_cast<std::uint32_t>(sampleRate) * 2);
    put16(h.data() + 32, 2);
    put16(h.data() + 34, 16);
    std::memcpy(h.data() + 36, "data", 4);
    put32(h.data() + 40, dataBytes);
    return h;
}

} // namespace

WaveWriter::WaveWriter(std::ofstream file, std::filesystem::path path, int sampleRate)
    : file_(std::move(file)), path_(std::move(path)), sampleRate_(sampleRate) {}

std::optional<WaveWriter> WaveWriter::create(const std::filesystem::path& path, int sampleRate,
                                             std::string& error) {
    if (sampleRate <= 0) {
        error = "wave file '" + path.string() + "': sample rate must be positive";
        return std::nullopt;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "wave file '" + path.string() + "' cannot be created";
        return std::nullopt;
    }
    // Holds the header's place, so the samples start at byte 44 and finish() can overwrite it
    // without moving them.
    auto h = header(sampleRate, 0);
    file.write(h.data(), h.size());
    return WaveWriter(std::move(file), path, sampleRate);
}

void WaveWriter::write(std::span<const float> samples) {
    if (finished_) {
        return;
    }
    std::vector<char> bytes(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float s = std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 on both sides of zero keeps the range symmetric: -1 becomes -32767, and
        // 0.5 becomes 16383.5, rounded to 16384. readWaveFile() divides by the same number.
        auto v = static_cast<std::int16_t>(std::lround(s * 32767.0f));
        put16(bytes.data() + 2 * i, static_cast<std::uint16_t>(v));
    }
    file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    frames_ += samples.size();
}

bool WaveWriter::finish(std::string& error) {
    if (finished_) {
        return true;
    }
    finished_ = true;
    auto h = header(sampleRate_, frames_);
    file_.seekp(0);
    file_.write(h.data(), h.size());
    file_.close();
    // Stream errors stick, so this one test also reports a failure in an earlier write().
    if (!file_) {
        error = "wave file '" + path_.string() + "' could not be written";
        return false;
    }
    return true;
}

std::optional<AudioClip> readWaveFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "wave file '" + path.string() + "' cannot be opened";
        return std::nullopt;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    auto fail = [&](const std::string& why) {
        error = "wave file '" + path.string() + "': " + why;
        return std::nullopt;
    };
    // The size test comes first, since the comparisons and the field reads below reach into the
    // first 44 bytes.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVEfmt ", 8) != 0 || std::memcmp(bytes.data() + 36, "data", 4) != 0) {
        return fail("not a wave file with a plain 44-byte header");
    }
    if (get16(bytes.data() + 20) != 1 || get16(bytes.data() + 22) != 1 || get16(bytes.data() + 34) != 16) {
        return fail("not 16-bit PCM mono");
    }
    std::uint32_t dataBytes = get32(bytes.data() + 40);
    // The subtraction cannot wrap, because the size is at least 44 here. Bytes after the promised
    // samples are ignored.
    if (bytes.size() - kHeaderSize < dataBytes) {
        return fail("cut short: the header promises " + std::to_string(dataBytes) +
                    " bytes of samples, the file has " + std::to_string(bytes.size() - kHeaderSize));
    }
    AudioClip clip;
    clip.name = path.stem().string();
    clip.sampleRate = static_cast<int>(get32(bytes.data() + 24));
    clip.samples.resize(dataBytes / 2);
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        // Going through a signed 16-bit value restores the sign: 0x8001 is -32767 and becomes -1.
        auto v = static_cast<std::int16_t>(get16(bytes.data() + kHeaderSize + 2 * i));
        clip.samples[i] = static_cast<float>(v) / 32767.0f;
    }
    return clip;
}

} // namespace furrow
