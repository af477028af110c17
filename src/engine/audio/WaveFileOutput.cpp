/*
 * Turns the passing of time into samples in a wave file. advance() works out how many frames are
 * owed, lets the mixer fill a block of that length and hands it to the writer, whose frame count
 * is the record of what has been delivered. The destructor completes the file if finish() was not
 * called before.
 */
#include "engine/audio/WaveFileOutput.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace furrow {

std::unique_ptr<WaveFileOutput> WaveFileOutput::open(const std::filesystem::path& path, int sampleRate,
                                                     std::string& error) {
    auto writer = WaveWriter::create(path, sampleRate, error);
    if (!writer) {
        return nullptr;
    }
    return std::unique_ptr<WaveFileOutput>(new WaveFileOutput(std::move(*writer), sampleRate));
}

WaveFileOutput::~WaveFileOutput() {
    std::string error;
    if (!writer_.finish(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
}

void WaveFileOutput::advance(float seconds) {
    if (seconds <= 0 || writer_.finished()) {
        return;
    }
    // Whole frames from the start of the run, so odd frame lengths never drift.
    elapsed_ += seconds;
    // At 1000 Hz, steps of 0.0104 s bring the total due to 10, 21 and 31 frames, so the blocks are
    // 10, 11 and 10 long.
    auto due = static_cast<std::uint64_t>(std::llround(elapsed_ * sampleRate_));
    if (due <= writer_.frames()) {
        return;
    }
    // Starts at zero because mix() adds to what is there.
    std::vector<float> block(static_cast<std::size_t>(due - writer_.frames()), 0.0f);
    mixer_.mix(block, sampleRate_);
    writer_.write(block);
}

} // namespace furrow
