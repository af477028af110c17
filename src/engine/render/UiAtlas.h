#pragma once

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Skyline.h"

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace furrow {

class FontFace;
class RenderAssets;
struct SpriteDesc;
class TextureCache;

// Where something sits in the atlas texture: texture coordinates of its bottom-left and
// top-right corners.
struct AtlasUv {
    Vec2 bottomLeft, topRight;
    Vec2 at(float fx, float fy) const {
        return {bottomLeft.x + (topRight.x - bottomLeft.x) * fx,
                bottomLeft.y + (topRight.y - bottomLeft.y) * fy};
    }
};

// One texture for everything the interface draws: every sprite of the table, painted at start
// at twice its table size, a white block for plain rectangles, and glyphs added the first time
// a text needs them. One texture keeps a whole interface in one draw call. The sprites are
// packed tightly in the top rows, largest first, and the glyphs get the rows below. The sprites
// are painted once and kept in the disk cache, keyed by the painter's version and the table.
class UiAtlas {
  public:
    static constexpr const char* kTexture = "ui_atlas";
    static constexpr const char* kCachedSprites = "ui_atlas_sprites";
    // The sprites take about three quarters of the rows; the glyphs of every screen and the
    // sizes its texts grow through fit in the rest.
    static constexpr int kWidth = 2048;
    static constexpr int kHeight = 1024;
    static constexpr int kDetail = 2; // atlas pixels per table pixel
    // The blank margins hold up to three halvings (a sprite drawn an eighth of its atlas size).
    static constexpr int kMipLevels = 3;

    struct Sprite {
        AtlasUv uv;
        float size = 0;   // the table's size in pixels
        float border = 0; // the table's nine-slice border in pixels; 0: stretched whole
    };
    struct Glyph {
        AtlasUv uv;
        int width = 0, height = 0, left = 0, top = 0;
        float advance = 0;
    };

    explicit UiAtlas(RenderAssets& assets);
    // What the painted sprites depend on (the painter's version, the table, the layout): the key
    // of their copy in the cache.
    static std::uint32_t spritesVersion();
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    const Sprite* sprite(std::string_view name) const;
    // Texture coordinates inside the white block.
    Vec2 white() const { return white_; }
    // The glyph of one font at one size, added on first use. When the atlas is full its glyphs
    // are thrown out and placed again (overflows() counts how often).
    const Glyph& glyph(FontFace& face, std::string_view font, int pixelSize, char32_t c);
    int overflows() const { return overflows_; }

    // Tells the texture library which rows changed since the last call; before each frame's
    // drawing.
    void publish();

  private:
    AtlasUv uvOf(int x, int y, int w, int h) const;
    void clearGlyphs();
    void changed(int top, int bottom);
    // The painted sprites' rows [0, bottom) from the cache, or painted now and kept there (on the
    // worker); `filled` is set once the pixels are in.
    using Placed = std::vector<std::pair<const SpriteDesc*, std::pair<int, int>>>;
    void fillSprites(const Placed& placed, int bottom, const TextureCache& cache, std::promise<void>& filled);
    // Waits for the worker's sprites, before anything reads or adds to the pixels.
    void spritesReady();

    RenderAssets& assets_;
    Bitmap* pixels_ = nullptr;                     // the texture library's, drawn into in place
    int changedTop_ = kHeight, changedBottom_ = 0; // rows changed since the last publish
    std::map<std::string, Sprite, std::less<>> sprites_;
    Vec2 white_;
    std::map<std::tuple<std::string, int, char32_t>, Glyph> glyphs_;
    int glyphTop_ = 0; // the first row below the sprites
    Skyline glyphSpace_;
    int overflows_ = 0;
    std::future<void> spritesFilled_;
    std::future<void> worker_; // fills the sprites, then keeps them in the cache
};

} // namespace furrow
