#include "engine/render/UiAtlas.h"

#include "engine/render/FontFace.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpritePainter.h"
#include "engine/ui/UiAssets.h"

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace furrow {

namespace {
// Blank pixels between sprites (and along the top and left edges, which the texture repeats
// across), so filtering and the smaller mipmap levels never pick up a neighbour: with every
// sprite at a multiple of 8 pixels, 8 blank pixels are one blank texel of the third halving.
constexpr int kSpritePad = 8;
constexpr int kGlyphPad = 2;
// Bumped when the sprites' places change for another reason than the table.
constexpr int kSpritePacking = 2;

} // namespace

std::uint32_t UiAtlas::spritesVersion() {
    std::uint32_t h = 2166136261u;
    auto mix = [&h](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            h = (h ^ bytes[i]) * 16777619u;
        }
    };
    for (int v : {kSpritePainterVersion, UiAtlas::kWidth, UiAtlas::kHeight, UiAtlas::kDetail, kSpritePad,
                  kSpritePacking}) {
        mix(&v, sizeof v);
    }
    for (const auto& sprite : uiSprites()) {
        mix(sprite.name.data(), sprite.name.size());
        const int numbers[] = {static_cast<int>(sprite.shape), sprite.size, sprite.border};
        const float colours[] = {sprite.fill.r,    sprite.fill.g,    sprite.fill.b,    sprite.fill.a,
                                 sprite.outline.r, sprite.outline.g, sprite.outline.b, sprite.outline.a};
        mix(numbers, sizeof numbers);
        mix(colours, sizeof colours);
    }
    return h;
}

UiAtlas::UiAtlas(RenderAssets& assets) : assets_(assets) {
    // The texture's pixels are the only copy: painted and later added to in place.
    assets_.defineTexture(kTexture, Bitmap(kWidth, kHeight, {255, 255, 255, 0}), true, false, kMipLevels);
    pixels_ = assets_.texturePixels(kTexture);

    // Largest first; the white block (null) is the size of the smallest sprite.
    std::vector<std::pair<const SpriteDesc*, int>> order{{nullptr, 8}};
    for (const auto& s : uiSprites()) {
        order.emplace_back(&s, std::max(1, s.size) * kDetail);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    Skyline sky(kSpritePad, kSpritePad, kWidth - kSpritePad, kHeight);
    Placed placed;
    for (const auto& [s, n] : order) {
        int x = 0, y = 0;
        // Each sprite keeps the blank pad to its right and below it.
        if (!sky.place(n + kSpritePad, n + kSpritePad, x, y)) {
            continue; // the table outgrew the atlas; the sprites left out draw as plain white
        }
        if (!s) {
            for (int j = 0; j < n; ++j) {
                for (int i = 0; i < n; ++i) {
                    pixels_->at(x + i, y + j) = {255, 255, 255, 255};
                }
            }
            white_ = uvOf(x + 2, y + 2, 4, 4).at(0.5f, 0.5f);
            continue;
        }
        placed.push_back({s, {x, y}});
        // Half a texel in from the edge, so a stretched sprite never blends in the blank margin.
        AtlasUv uv = uvOf(x, y, n, n);
        const float halfX = 0.5f / static_cast<float>(kWidth), halfY = 0.5f / static_cast<float>(kHeight);
        uv.bottomLeft = uv.bottomLeft + Vec2{halfX, -halfY};
        uv.topRight = uv.topRight + Vec2{-halfX, halfY};
        sprites_[std::string(s->name)] = {uv, static_cast<float>(s->size), static_cast<float>(s->border)};
    }
    // Glyphs start on whole blocks of the smallest level below the sprites.
    glyphTop_ = std::min(kHeight, (sky.bottom() + 7) / 8 * 8);
    glyphSpace_ = Skyline(0, glyphTop_, kWidth, kHeight);
    // The sprites' pixels are made on a worker (read from the cache, or painted) while start-up
    // goes on; the first glyph or upload waits for them.
    std::promise<void> filled;
    spritesFilled_ = filled.get_future();
    worker_ =
        std::async(std::launch::async,
                   [this, placed = std::move(placed), bottom = glyphTop_, cache = assets_.textureCache(),
                    filled = std::move(filled)]() mutable { fillSprites(placed, bottom, cache, filled); });
}

UiAtlas::~UiAtlas() {
    if (worker_.valid()) {
        worker_.wait();
    }
}

void UiAtlas::spritesReady() {
    if (spritesFilled_.valid()) {
        spritesFilled_.get();
    }
}

void UiAtlas::fillSprites(const Placed& placed, int bottom, const TextureCache& cache,
                          std::promise<void>& filled) {
    const std::uint32_t version = spritesVersion();
    const auto rows = pixels_->pixels.begin();
    if (Bitmap kept = cache.load(kCachedSprites, version, kWidth, bottom); !kept.empty()) {
        std::copy(kept.pixels.begin(), kept.pixels.end(), rows);
        filled.set_value();
        return;
    }
    // Painted a share to each of a few threads; each sprite has its own square.
    const std::size_t shares = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<std::future<void>> painters;
    for (std::size_t share = 0; share < shares; ++share) {
        painters.push_back(std::async(std::launch::async, [&placed, rows, share, shares] {
            for (std::size_t i = share; i < placed.size(); i += shares) {
                const auto& [sprite, at] = placed[i];
                const int n = std::max(1, sprite->size) * kDetail;
                Bitmap art = paintSprite(*sprite, n);
                for (int j = 0; j < n; ++j) {
                    std::copy(art.pixels.begin() + static_cast<std::ptrdiff_t>(j) * n,
                              art.pixels.begin() + static_cast<std::ptrdiff_t>(j + 1) * n,
                              rows + static_cast<std::ptrdiff_t>(at.second + j) * kWidth + at.first);
                }
            }
        }));
    }
    for (auto& p : painters) {
        p.get();
    }
    filled.set_value();
    if (cache.enabled() && bottom > 0) {
        // Encoding takes longer than the painting did; nothing waits for it.
        Bitmap painted(kWidth, bottom);
        std::copy(rows, rows + static_cast<std::ptrdiff_t>(bottom) * kWidth, painted.pixels.begin());
        cache.store(kCachedSprites, version, painted);
    }
}

AtlasUv UiAtlas::uvOf(int x, int y, int w, int h) const {
    // Bitmap rows run from the top and the texture's first row is its t = 0.
    const float kx = 1.0f / static_cast<float>(kWidth), ky = 1.0f / static_cast<float>(kHeight);
    return {{static_cast<float>(x) * kx, static_cast<float>(y + h) * ky},
            {static_cast<float>(x + w) * kx, static_cast<float>(y) * ky}};
}

const UiAtlas::Sprite* UiAtlas::sprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

void UiAtlas::clearGlyphs() {
    spritesReady();
    std::fill(pixels_->pixels.begin() + static_cast<std::ptrdiff_t>(glyphTop_) * kWidth,
              pixels_->pixels.end(), Rgba8{255, 255, 255, 0});
    changed(glyphTop_, kHeight);
    glyphSpace_ = Skyline(0, glyphTop_, kWidth, kHeight);
    glyphs_.clear();
    ++overflows_;
}

void UiAtlas::changed(int top, int bottom) {
    changedTop_ = std::min(changedTop_, top);
    changedBottom_ = std::max(changedBottom_, bottom);
}

const UiAtlas::Glyph& UiAtlas::glyph(FontFace& face, std::string_view font, int pixelSize, char32_t c) {
    spritesReady();
    auto key = std::make_tuple(std::string(font), pixelSize, c);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return it->second;
    }
    GlyphImage img = face.render(c, pixelSize);
    Glyph g;
    g.width = img.width;
    g.height = img.height;
    g.left = img.left;
    g.top = img.top;
    g.advance = img.advance;
    if (img.width > 0 && img.height > 0) {
        int x = 0, y = 0;
        int w = img.width + 2 * kGlyphPad, h = img.height + 2 * kGlyphPad;
        if (!glyphSpace_.place(w, h, x, y)) {
            clearGlyphs();
            if (!glyphSpace_.place(w, h, x, y)) {
                g.width = g.height = 0; // larger than the whole atlas: drawn as a gap
                return glyphs_[key] = g;
            }
        }
        for (int j = 0; j < img.height; ++j) {
            for (int i = 0; i < img.width; ++i) {
                pixels_->at(x + kGlyphPad + i, y + kGlyphPad + j).a =
                    img.coverage[static_cast<std::size_t>(j) * img.width + i];
            }
        }
        g.uv = uvOf(x + kGlyphPad, y + kGlyphPad, img.width, img.height);
        changed(y + kGlyphPad, y + kGlyphPad + img.height);
    }
    return glyphs_[key] = g;
}

void UiAtlas::publish() {
    spritesReady();
    if (changedBottom_ > changedTop_) {
        assets_.rowsChanged(kTexture, changedTop_, changedBottom_);
        changedTop_ = kHeight;
        changedBottom_ = 0;
    }
}

} // namespace furrow
