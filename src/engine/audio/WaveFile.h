#pragma once
// 16-bit PCM mono .wav files: written by the wave-file output, read back by tests and tools.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>

namespace furrow {

// Writes a file as samples arrive; the sizes in the header are filled in by finish().
class WaveWriter {
  public:
    // nullopt (and why) when the file cannot be created.
    static std::optional<WaveWriter> create(const std::filesystem::path& path, int sampleRate,
                                            std::string& error);

    // Samples in -1..1; louder ones are clipped.
    void write(std::span<const float> samples);
    // False (and why) when the file could not be completed.
    bool finish(std::string& error);
    std::uint64_t frames() const { return frames_; }
    bool finished() const { return finished_; }

  private:
    WaveWriter(std::ofstream file, std::filesystem::path path, int sampleRate);
    std::ofstream file_;
    std::filesystem::path path_;
    int sampleRate_;
    std::uint64_t frames_ = 0;
    bool finished_ = false;
};

// The file's samples as a clip named after the file, or nullopt and why (not a wave file, not
// 16-bit PCM mono, cut short).
std::optional<AudioClip> readWaveFile(const std::filesystem::path& path, std::string& error);

} // namespace furrow
