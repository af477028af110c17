// The built-in clips in the disk cache: what is read back is never trusted, and a run that hears
// nothing composes nothing.

#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/ClipFile.h"
#include "engine/core/DiskCache.h"
#include "engine/core/World.h"
#include "support/DamagedCopies.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace furrow;

namespace {

// Reads the whole file as raw bytes; a file that can't be opened gives an empty vector, not an
// error.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the parent folders first, since a test may write before the cache has. The temporary
// stream closes at the end of the statement, so the bytes are on file before the next read.
void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each call uses a new World, so a clip can't come from an earlier call's library, only from the
// cache or from composing. The shared pointer keeps the clip alive after that World is gone.
std::shared_ptr<const AudioClip> heard(const DiskCache& cache, std::string_view name) {
    World w;
    registerAudioAssets(w, ClipSounds::Heard, cache);
    return AudioLibrary::of(w).find(name);
}

} // namespace

TEST(ClipCache, AClipIsComposedOnceAndReadBackTheSame) {
    testsupport::TempDir dir("furrow-clips");
    const DiskCache cache(dir.path());
    for (std::string_view name : {"attach", "music_loop"}) { // the music is made on a worker
        SCOPED_TRACE(std::string(name));
        const AudioClip fresh = synthesizeClip(name);
        auto first = heard(cache, name);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->samples, fresh.samples);
        const auto file = cache.file(std::string(name), kBuiltInClipsVersion, "clip");
        ASSERT_TRUE(std::filesystem::exists(file));
        // Read back, not composed: a copy with other (valid) samples is what comes out.
        AudioClip other = fresh;
        other.samples.assign(fresh.samples.size(), 0.25f);
        writeBytes(file, encodeClip(other));
        EXPECT_EQ(heard(cache, name)->samples, other.samples);
    }
}

TEST(ClipCache, ADamagedCopyIsComposedAgainAndWrittenOver) {
    testsupport::TempDir dir("furrow-clips");
    const DiskCache cache(dir.path());
    const AudioClip fresh = synthesizeClip("horn");
    const auto good = encodeClip(fresh);
    const auto file = cache.file("horn", kBuiltInClipsVersion, "clip");
    auto cases = testsupport::damagedCopies(good);
    auto longer = good;
    // Changes the count by one while the sample data stays as it was, so the two no longer agree.
    longer[12] ^= 0x01; // the sample count's lowest byte
    cases.emplace_back("a longer count than it holds", longer);
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        writeBytes(file, bytes);
        // The decoder itself must refuse the bytes; otherwise the right samples below would not
        // prove that the clip was composed again.
        EXPECT_FALSE(decodeClip(fileBytes(file), "horn"));
        auto clip = heard(cache, "horn");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->samples, fresh.samples);
        // Byte equality also needs encodeClip to give the same bytes for the same clip each time.
        EXPECT_EQ(fileBytes(file), good) << "the damaged copy is replaced";
    }
}

TEST(ClipCache, ACopyOfAnotherVersionIsNeverRead) {
    testsupport::TempDir dir("furrow-clips");
    const DiskCache cache(dir.path());
    const AudioClip fresh = synthesizeClip("click");
    AudioClip old = fresh;
    old.samples.assign(fresh.samples.size(), -0.5f);
    // The file is valid in itself; the version in its cache path is all that keeps it from being
    // used.
    writeBytes(cache.file("click", kBuiltInClipsVersion - 1, "clip"), encodeClip(old));
    EXPECT_EQ(heard(cache, "click")->samples, fresh.samples);
    EXPECT_EQ(fileBytes(cache.file("click", kBuiltInClipsVersion, "clip")), encodeClip(fresh));
}

TEST(ClipCache, ARunThatHearsNothingKnowsTheLengthsAndComposesNothing) {
    testsupport::TempDir dir("furrow-clips");
    World w;
    registerAudioAssets(w, ClipSounds::Unheard, DiskCache(dir.path()));
    for (std::string_view name : builtInClipNames()) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(w.assets().has("clip", name));
        auto clip = AudioLibrary::of(w).find(name);
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->samples.empty());
        // The frame count has to be held apart from the samples, which are empty here; composing
        // the clip in the test gives the length to compare with.
        EXPECT_EQ(clip->frames(), synthesizeClip(name).samples.size());
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}
