// Where the interface atlas puts its sprites and glyphs: packed tightly, yet each sprite exactly
// as the painter makes it, with the blank margin that keeps filtering and the smaller levels
// from reaching a neighbour, and glyphs on the rows below.

#include "engine/core/AssetCatalog.h"
#include "engine/render/FontFace.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Skyline.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiFonts.h"
#include "engine/ui/UiAssets.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace furrow;

namespace {

struct PixelRect {
    int x0, y0, x1, y1; // rows from the top, as in the atlas's pixels
};

// The whole texels a sprite's coordinates (half a texel in from its edges) or a glyph's cover.
PixelRect pixelsOf(const AtlasUv& uv) {
    const float w = UiAtlas::kWidth, h = UiAtlas::kHeight;
    return {static_cast<int>(std::floor(uv.bottomLeft.x * w)),
            static_cast<int>(std::floor(uv.topRight.y * h)), static_cast<int>(std::ceil(uv.topRight.x * w)),
            static_cast<int>(std::ceil(uv.bottomLeft.y * h))};
}

// At least `gap` pixels apart along one axis.
bool apart(const PixelRect& a, const PixelRect& b, int gap) {
    return a.x1 + gap <= b.x0 || b.x1 + gap <= a.x0 || a.y1 + gap <= b.y0 || b.y1 + gap <= a.y0;
}

} // namespace

TEST(Skyline, PlacesMixedSizesWithoutOverlapAndSaysWhenFull) {
    Skyline sky(8, 4, 100, 60);
    std::vector<PixelRect> placed;
    const int sizes[][2] = {{40, 30}, {30, 10}, {30, 20}, {20, 25}, {50, 12}, {10, 10}, {100, 5}};
    for (auto [w, h] : sizes) {
        int x = 0, y = 0;
        ASSERT_TRUE(sky.place(w, h, x, y)) << w << "x" << h;
        const PixelRect r{x, y, x + w, y + h};
        EXPECT_GE(r.x0, 8);
        EXPECT_LE(r.x1, 108);
        EXPECT_GE(r.y0, 4);
        EXPECT_LE(r.y1, 60);
        for (const PixelRect& other : placed) {
            EXPECT_TRUE(apart(r, other, 0)) << w << "x" << h << " overlaps";
        }
        placed.push_back(r);
    }
    EXPECT_EQ(placed[5].y0, 14) << "the 10-row block fills the hole beside the 30-row one";
    EXPECT_EQ(sky.bottom(), 56);
    int x = 0, y = 0;
    EXPECT_FALSE(sky.place(101, 1, x, y)) << "wider than the region";
    EXPECT_FALSE(sky.place(100, 5, x, y)) << "below its last row";
    EXPECT_TRUE(sky.place(100, 4, x, y));
    EXPECT_EQ(y, 56);
}

TEST(AtlasLayout, EachSpriteIsItsPaintingWithABlankMarginOfOneSmallestLevelTexel) {
    AssetCatalog catalog;
    RenderAssets assets(catalog);
    UiAtlas atlas(assets);
    atlas.publish(); // the sprites are in once it returns
    const Bitmap& pixels = assets.texture(UiAtlas::kTexture)->image;
    const int block = 1 << UiAtlas::kMipLevels;
    std::vector<PixelRect> rects;
    std::vector<bool> covered(pixels.pixels.size(), false);
    for (const SpriteDesc& desc : uiSprites()) {
        SCOPED_TRACE(std::string(desc.name));
        const UiAtlas::Sprite* s = atlas.sprite(desc.name);
        ASSERT_NE(s, nullptr) << "every sprite of the table has a place";
        const PixelRect r = pixelsOf(s->uv);
        const int n = std::max(1, desc.size) * UiAtlas::kDetail;
        ASSERT_EQ(r.x1 - r.x0, n);
        ASSERT_EQ(r.y1 - r.y0, n);
        EXPECT_EQ(r.x0 % block, 0);
        EXPECT_EQ(r.y0 % block, 0);
        // The texture repeats: the far edges' neighbours are the near edges' margins.
        EXPECT_GE(r.x0, block);
        EXPECT_GE(r.y0, block);
        EXPECT_LE(r.x1, UiAtlas::kWidth);
        for (const PixelRect& other : rects) {
            EXPECT_TRUE(apart(r, other, block));
        }
        rects.push_back(r);
        const Bitmap art = paintSprite(desc, n);
        int wrong = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                wrong += pixels.at(r.x0 + x, r.y0 + y) == art.at(x, y) ? 0 : 1;
                covered[static_cast<std::size_t>(r.y0 + y) * pixels.width + r.x0 + x] = true;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels unlike a fresh painting";
    }
    // Outside the sprites (and the white block), the sprites' rows are blank.
    const PixelRect white = pixelsOf({atlas.white(), atlas.white()});
    int stray = 0, bottom = 0;
    for (const PixelRect& r : rects) {
        bottom = std::max(bottom, r.y1);
    }
    for (int y = 0; y < bottom; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const bool inWhite = std::abs(x - white.x0) <= 4 && std::abs(y - white.y0) <= 4;
            if (!covered[static_cast<std::size_t>(y) * pixels.width + x] && !inWhite) {
                stray += pixels.at(x, y).a != 0 ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(stray, 0);
    // A glyph goes below the sprites, clear of them.
    std::string error;
    auto face = FontFace::open(UiFonts::fileOf("default"), error);
    ASSERT_NE(face, nullptr) << error;
    const UiAtlas::Glyph& g = atlas.glyph(*face, "default", 40, U'W');
    ASSERT_GT(g.width, 0);
    EXPECT_GE(pixelsOf(g.uv).y0, bottom + 1);
    EXPECT_EQ(atlas.overflows(), 0);
}
