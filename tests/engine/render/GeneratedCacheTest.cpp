// What start-up keeps from one run to the next: the interface atlas's painted sprites in the disk
// cache (never trusted when read back), and the smaller copies of textures made on the CPU, which
// for a band of changed rows must come out as the whole texture's would.

#include "engine/core/AssetCatalog.h"
#include "engine/render/Mipmaps.h"
#include "engine/render/Png.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/UiAtlas.h"
#include "support/DamagedCopies.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace furrow;

namespace {

// The atlas's pixels as a fresh atlas paints them, with the cache in `folder` (none when empty).
std::vector<Rgba8> atlasPixels(const std::filesystem::path& folder) {
    AssetCatalog catalog;
    RenderAssets assets(catalog);
    if (!folder.empty()) {
        assets.setTextureCache(TextureCache(folder));
    }
    std::vector<Rgba8> pixels;
    {
        UiAtlas atlas(assets); // its end waits for the copy on its way to the cache
        atlas.publish();       // the sprites are in once it returns
        pixels = assets.texture(UiAtlas::kTexture)->image.pixels;
    }
    return pixels;
}

std::filesystem::path spritesFile(const std::filesystem::path& folder, std::uint32_t version) {
    return DiskCache(folder).file(UiAtlas::kCachedSprites, version, "png");
}

} // namespace

TEST(AtlasCache, PaintedSpritesAreKeptAndADamagedCopyIsPaintedAgain) {
    testsupport::TempDir dir("furrow-atlas");
    const std::vector<Rgba8> fresh = atlasPixels({});
    EXPECT_EQ(atlasPixels(dir.path()), fresh);
    const auto file = spritesFile(dir.path(), UiAtlas::spritesVersion());
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> good{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
    std::string error;
    const Bitmap kept = decodePng(good, error);
    ASSERT_FALSE(kept.empty()) << error;

    // Read back, not painted: a copy of the right size with other pixels is what shows.
    Bitmap other(kept.width, kept.height, {10, 20, 30, 255});
    ASSERT_TRUE(writePng(file.string(), other, error)) << error;
    EXPECT_EQ(atlasPixels(dir.path())[0], (Rgba8{10, 20, 30, 255}));

    auto cases = testsupport::damagedCopies(good);
    cases.emplace_back("another size", encodePng(Bitmap(64, 64, {10, 20, 30, 255}), error));
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        EXPECT_EQ(atlasPixels(dir.path()), fresh);
        std::ifstream again(file, std::ios::binary);
        const std::vector<std::uint8_t> rewritten{std::istreambuf_iterator<char>(again),
                                                  std::istreambuf_iterator<char>()};
        EXPECT_EQ(decodePng(rewritten, error).pixels, kept.pixels) << "the damaged copy is replaced";
    }
}

TEST(AtlasCache, ACopyOfAnotherVersionIsNeverRead) {
    testsupport::TempDir dir("furrow-atlas");
    const std::vector<Rgba8> fresh = atlasPixels({});
    atlasPixels(dir.path());
    const auto current = spritesFile(dir.path(), UiAtlas::spritesVersion());
    const auto older = spritesFile(dir.path(), UiAtlas::spritesVersion() + 1);
    // The older version's copy (right size, other pixels) stays where it is, unread.
    std::string error;
    const Bitmap kept = decodePng(
        [&] {
            std::ifstream in(current, std::ios::binary);
            return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>()};
        }(),
        error);
    ASSERT_TRUE(writePng(older.string(), Bitmap(kept.width, kept.height, {10, 20, 30, 255}), error));
    std::filesystem::remove(current);
    EXPECT_EQ(atlasPixels(dir.path()), fresh);
    EXPECT_TRUE(std::filesystem::exists(current)) << "painted and kept under the current version";
}

TEST(Mipmaps, EachPixelIsTheMeanOfTheFourItCoversAndOddEdgesRepeat) {
    Bitmap img(3, 2);
    img.at(0, 0) = {0, 0, 0, 0};
    img.at(1, 0) = {100, 100, 100, 100};
    img.at(0, 1) = {200, 200, 200, 200};
    img.at(1, 1) = {100, 100, 100, 100};
    img.at(2, 0) = {7, 7, 7, 7};
    img.at(2, 1) = {9, 9, 9, 9};
    Bitmap half = halveImage(img);
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.at(0, 0), (Rgba8{100, 100, 100, 100}));
    EXPECT_EQ(halveImage(Bitmap(1, 1, {5, 6, 7, 8})).at(0, 0), (Rgba8{5, 6, 7, 8}));
    EXPECT_EQ(mipLevelsOf(2048, 2048), 11);
    EXPECT_EQ(mipLevelsOf(256, 64), 8);
    EXPECT_EQ(mipLevelsOf(1, 1), 0);
}

TEST(Mipmaps, ABandOfWholeBlocksHalvesToTheRowsTheWholeImageGives) {
    Bitmap img(40, 48);
    for (std::size_t i = 0; i < img.pixels.size(); ++i) {
        const auto v = static_cast<std::uint8_t>(i * 37 % 251);
        img.pixels[i] = {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v / 2), v};
    }
    Bitmap whole = img;
    const int top = 16, bottom = 32; // whole blocks of 8 rows: three halvings
    Bitmap band(img.width, bottom - top);
    std::copy(img.pixels.begin() + top * img.width, img.pixels.begin() + bottom * img.width,
              band.pixels.begin());
    for (int level = 1; level <= 3; ++level) {
        whole = halveImage(whole);
        band = halveImage(band);
        for (int y = 0; y < band.height; ++y) {
            for (int x = 0; x < band.width; ++x) {
                ASSERT_EQ(band.at(x, y), whole.at(x, (top >> level) + y)) << level << " " << x << " " << y;
            }
        }
    }
}
