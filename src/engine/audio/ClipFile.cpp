/*
 * Writes a clip as a flat run of little-endian 32-bit words behind a magic, and reads it back only
 * if every check passes. Decoding goes from cheap to costly: size and magic, then the header's
 * ranges against the real length, then the checksum, and only then are samples allocated. The
 * clip's name is not stored; the caller supplies it when decoding.
 */
#include "engine/audio/ClipFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <zlib.h>

namespace furrow {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'F', 'D', 'C', 'L', 'I', 'P', '0', '1'};
// Magic, sample rate, sample count; then the samples, then the CRC-32 of everything before it.
constexpr std::size_t kHeader = kMagic.size() + 4 + 4;
constexpr std::uint32_t kMostFrames = 1u << 26; // an hour at 22 kHz is far more than any clip

// Lowest byte first on any machine: 22050 (0x5622) becomes 22 56 00 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

std::uint32_t get32(const std::uint8_t* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 128 or more would
    // overflow when shifted by 24.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t crcOf(const std::uint8_t* data, std::size_t size) {
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}

} // namespace

std::vector<std::uint8_t> encodeClip(const AudioClip& clip) {
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    put32(out, static_cast<std::uint32_t>(clip.sampleRate));
    put32(out, static_cast<std::uint32_t>(clip.samples.size()));
    for (float s : clip.samples) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &s, sizeof bits);
        put32(out, bits);
    }
    put32(out, crcOf(out.data(), out.size()));
    return out;
}

std::optional<AudioClip> decodeClip(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() < kHeader + 4 || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        return std::nullopt;
    }
    const std::uint32_t rate = get32(bytes.data() + kMagic.size());
    const std::uint32_t frames = get32(bytes.data() + kMagic.size() + 4);
    // The count is bounded before it sizes anything, and the length must match exactly, so extra
    // bytes are refused too: 3 samples need 16 + 12 + 4 = 32 bytes.
    if (rate == 0 || rate > 192000 || frames > kMostFrames ||
        bytes.size() != kHeader + 4 * static_cast<std::size_t>(frames) + 4) {
        return std::nullopt;
    }
    const std::size_t body = bytes.size() - 4;
    // The checksum covers the magic and header as well as the samples.
    if (crcOf(bytes.data(), body) != get32(bytes.data() + body)) {
        return std::nullopt;
    }
    AudioClip clip{name, static_cast<int>(rate), std::vector<float>(frames)};
    for (std::uint32_t i = 0; i < frames; ++i) {
        std::uint32_t bits = get32(bytes.data() + kHeader + 4 * static_cast<std::size_t>(i));
        std::memcpy(&clip.samples[i], &bits, sizeof bits);
    }
    return clip;
}

} // namespace furrow
