#include "engine/render/UiAtlas.h"

#include "engine/render/FontFace.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpritePainter.h"
#include "engine/ui/UiAssets.h"

#include <algorithm>
#include <vector>

namespace furrow {

namespace {
// Blank pixels around each sprite, so filtering and the smaller mipmap levels never pick up a
// neighbour.
constexpr int kSpritePad = 8;
constexpr int kGlyphPad = 2;
} // namespace

UiAtlas::UiAtlas(RenderAssets& assets) : assets_(assets) {
    // The texture's pixels are the only copy: painted and later added to in place.
    assets_.defineTexture(kTexture, Bitmap(kSize, kSize, {255, 255, 255, 0}), true, false);
    pixels_ = assets_.texturePixels(kTexture);
    int x = 0, y = 0;
    place(8 + 2 * kSpritePad, 8 + 2 * kSpritePad, x, y);
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
            pixels_->at(x + kSpritePad + i, y + kSpritePad + j) = {255, 255, 255, 255};
        }
    }
    white_ = uvOf(x + kSpritePad + 2, y + kSpritePad + 2, 4, 4).at(0.5f, 0.5f);

    // Tallest first, so the shelves waste little.
    std::vector<const SpriteDesc*> order;
    for (const auto& s : uiSprites()) {
        order.push_back(&s);
    }
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->size > b->size; });
    for (const SpriteDesc* s : order) {
        int n = std::max(1, s->size) * kDetail;
        if (!place(n + 2 * kSpritePad, n + 2 * kSpritePad, x, y)) {
            break; // the table outgrew the atlas; the sprites left out draw as plain white
        }
        Bitmap art = paintSprite(*s, n);
        for (int j = 0; j < n; ++j) {
            std::copy(art.pixels.begin() + static_cast<std::ptrdiff_t>(j) * n,
                      art.pixels.begin() + static_cast<std::ptrdiff_t>(j + 1) * n,
                      pixels_->pixels.begin() + static_cast<std::ptrdiff_t>(y + kSpritePad + j) * kSize + x +
                          kSpritePad);
        }
        // Half a texel in from the edge, so a stretched sprite never blends in the blank margin.
        AtlasUv uv = uvOf(x + kSpritePad, y + kSpritePad, n, n);
        const float half = 0.5f / static_cast<float>(kSize);
        uv.bottomLeft = uv.bottomLeft + Vec2{half, -half};
        uv.topRight = uv.topRight + Vec2{-half, half};
        sprites_[std::string(s->name)] = {uv, static_cast<float>(s->size), static_cast<float>(s->border)};
    }
    // The sprites' shelves are closed: glyphs start on fresh ones, which an overflow empties.
    glyphShelves_ = shelves_.size();
}

bool UiAtlas::place(int w, int h, int& x, int& y) {
    for (std::size_t i = glyphShelves_; i < shelves_.size(); ++i) {
        Shelf& s = shelves_[i];
        if (h <= s.height && s.x + w <= kSize) {
            x = s.x;
            y = s.y;
            s.x += w;
            return true;
        }
    }
    int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + h > kSize || w > kSize) {
        return false;
    }
    shelves_.push_back({top, h, w});
    x = 0;
    y = top;
    return true;
}

AtlasUv UiAtlas::uvOf(int x, int y, int w, int h) const {
    // Bitmap rows run from the top and the texture's first row is its t = 0.
    const float k = 1.0f / static_cast<float>(kSize);
    return {{static_cast<float>(x) * k, static_cast<float>(y + h) * k},
            {static_cast<float>(x + w) * k, static_cast<float>(y) * k}};
}

const UiAtlas::Sprite* UiAtlas::sprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

void UiAtlas::clearGlyphs() {
    int top = glyphShelves_ > 0 ? shelves_[glyphShelves_ - 1].y + shelves_[glyphShelves_ - 1].height : 0;
    std::fill(pixels_->pixels.begin() + static_cast<std::ptrdiff_t>(top) * kSize, pixels_->pixels.end(),
              Rgba8{255, 255, 255, 0});
    changed(top, kSize);
    shelves_.resize(glyphShelves_);
    glyphs_.clear();
    ++overflows_;
}

void UiAtlas::changed(int top, int bottom) {
    changedTop_ = std::min(changedTop_, top);
    changedBottom_ = std::max(changedBottom_, bottom);
}

const UiAtlas::Glyph& UiAtlas::glyph(FontFace& face, std::string_view font, int pixelSize, char32_t c) {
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
        if (!place(w, h, x, y)) {
            clearGlyphs();
            if (!place(w, h, x, y)) {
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
    if (changedBottom_ > changedTop_) {
        assets_.rowsChanged(kTexture, changedTop_, changedBottom_);
        changedTop_ = kSize;
        changedBottom_ = 0;
    }
}

} // namespace furrow
