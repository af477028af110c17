/*
 * Turns rectangles, sprites and text into textured triangles in a vertex batch. image() settles
 * the sprite, mirroring and fill, then goes to sliced(), radial() or quad(); text() takes a face
 * from the fonts and glyph positions from the layout. Everything but a partial radial fill ends in
 * quad(), which does the clipping. The pieces share the atlas texture that begin() sets, and end()
 * publishes the atlas changes after the last piece.
 */
#include "engine/render/UiPainter.h"

#include "engine/core/Log.h"
#include "engine/render/FontFace.h"
#include "engine/render/TextLayout.h"
#include "engine/render/VertexBatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace furrow {

UiPainter::UiPainter(RenderAssets& assets, Log& log) : atlas_(assets), fonts_(log), log_(log) {}

void UiPainter::begin(VertexBatch& batch) {
    batch.setTexture(UiAtlas::kTexture);
}

void UiPainter::end() {
    atlas_.publish();
}

void UiPainter::quad(VertexBatch& batch, const UiRect& r, const AtlasUv& uv, const UiRect& clip, Color c) {
    UiRect s{{std::max(r.min.x, clip.min.x), std::max(r.min.y, clip.min.y)},
             {std::min(r.max.x, clip.max.x), std::min(r.max.y, clip.max.y)}};
    // Nothing is left to draw here, and a zero width or height must not reach the divisions below.
    if (s.min.x >= s.max.x || s.min.y >= s.max.y || r.width() <= 0 || r.height() <= 0) {
        return;
    }
    // Texture coordinates follow the cut.
    auto f = [&](Vec2 p) {
        // A rectangle from x 0 to 200 clipped at 50 ends a quarter of the way across its texture,
        // so clipping cuts the picture instead of squeezing it.
        return uv.at((p.x - r.min.x) / r.width(), (p.y - r.min.y) / r.height());
    };
    Vec2 a = s.min, b{s.max.x, s.min.y}, d = s.max, e{s.min.x, s.max.y};
    batch.quad({{a.x, a.y, 0}, f(a), c}, {{b.x, b.y, 0}, f(b), c}, {{d.x, d.y, 0}, f(d), c},
               {{e.x, e.y, 0}, f(e), c});
}

void UiPainter::rect(VertexBatch& batch, const UiRect& r, Color c) {
    Vec2 w = atlas_.white();
    quad(batch, r, {w, w}, r, c);
}

void UiPainter::sliced(VertexBatch& batch, const UiRect& r, const UiAtlas::Sprite& s, const UiRect& clip,
                       Color c, float borderScale) {
    // Borders keep their size unless the rectangle is too small for both, then shrink evenly.
    float b = s.border * borderScale;
    // Each axis is limited on its own: a border of 16 in a rectangle 20 wide and 100 high gives bx
    // 10 and by 16. The middle column then has no width and quad() drops it.
    float bx = std::min(b, r.width() * 0.5f), by = std::min(b, r.height() * 0.5f);
    float f = s.border / s.size; // the border as a fraction of the sprite
    const std::array<float, 4> xs{r.min.x, r.min.x + bx, r.max.x - bx, r.max.x};
    const std::array<float, 4> ys{r.min.y, r.min.y + by, r.max.y - by, r.max.y};
    const std::array<float, 4> us{0, f, 1 - f, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            UiRect cell{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}};
            AtlasUv uv{s.uv.at(us[i], us[j]), s.uv.at(us[i + 1], us[j + 1])};
            quad(batch, cell, uv, clip, c);
        }
    }
}

void UiPainter::radial(VertexBatch& batch, const UiRect& r, const AtlasUv& uv, float amount, Color c) {
    // Clockwise from the top, measured in the rectangle's own square (corners at 45 degrees).
    static constexpr std::array<Vec2, 9> kKeys{Vec2{0, 1},  Vec2{1, 1},  Vec2{1, 0},
                                               Vec2{1, -1}, Vec2{0, -1}, Vec2{-1, -1},
                                               Vec2{-1, 0}, Vec2{-1, 1}, Vec2{0, 1}};
    const float end = std::clamp(amount, 0.0f, 1.0f) * 360.0f;
    const Vec2 centre = r.center();
    auto vertex = [&](Vec2 n) {
        Vec2 p{centre.x + n.x * r.width() * 0.5f, centre.y + n.y * r.height() * 0.5f};
        return BatchVertex{{p.x, p.y, 0}, uv.at((n.x + 1) * 0.5f, (n.y + 1) * 0.5f), c};
    };
    const BatchVertex mid = vertex({0, 0});
    for (int k = 0; k < 8 && 45.0f * static_cast<float>(k) < end; ++k) {
        Vec2 to = kKeys[k + 1];
        // The last wedge may stop inside its 45 degrees. For amount 0.3 the end is 108 degrees, so
        // the third wedge, from 90, is cut; scaling the direction (0.951, -0.309) by 1/0.951 puts
        // its corner on the square's edge at (1, -0.325).
        if (45.0f * static_cast<float>(k + 1) > end) {
            float a = end * kDegToRad;
            Vec2 dir{std::sin(a), std::cos(a)};
            float s = 1.0f / std::max(std::abs(dir.x), std::abs(dir.y));
            to = dir * s;
        }
        batch.triangle(mid, vertex(kKeys[k]), vertex(to));
    }
}

void UiPainter::image(VertexBatch& batch, const UiRect& r, const SpriteLook& look) {
    const UiAtlas::Sprite* s = nullptr;
    if (!look.sprite.empty()) {
        s = atlas_.sprite(look.sprite);
        // insert() succeeds only for a new name, so a missing sprite is logged once and not every
        // frame.
        if (!s && unknownSprites_.insert(std::string(look.sprite)).second) {
            log_.line("ui: no sprite '" + std::string(look.sprite) + "'; drawn as a plain rectangle");
        }
    }
    Vec2 w = atlas_.white();
    UiAtlas::Sprite mirrored;
    if (s && (look.flipX || look.flipY)) {
        // The atlas's sprite is shared, so the swap is done on a copy. Only texture corners
        // change; the rectangle and the fill's clip stay as they are.
        mirrored = *s;
        if (look.flipX) {
            std::swap(mirrored.uv.bottomLeft.x, mirrored.uv.topRight.x);
        }
        if (look.flipY) {
            std::swap(mirrored.uv.bottomLeft.y, mirrored.uv.topRight.y);
        }
        s = &mirrored;
    }
    AtlasUv uv = s ? s->uv : AtlasUv{w, w};
    float amount = std::clamp(look.fillAmount, 0.0f, 1.0f);
    UiRect clip = r;
    switch (look.fill) {
    case FillMethod::None:
        break;
    case FillMethod::Horizontal:
        // With x from 100 to 300 and amount 0.25 the clip ends at 150; amount 0 leaves no width
        // and draws nothing.
        clip.max.x = r.min.x + r.width() * amount;
        break;
    case FillMethod::Vertical:
        clip.max.y = r.min.y + r.height() * amount;
        break;
    case FillMethod::Radial:
        // A partial radial fill stretches the sprite whole, without nine-slicing; a full one goes
        // on to the normal drawing below and keeps its borders.
        if (amount < 1) {
            radial(batch, r, uv, amount, look.color);
            return;
        }
        break;
    }
    if (s && s->border > 0) {
        sliced(batch, r, *s, clip, look.color, look.borderScale);
    } else {
        quad(batch, r, uv, clip, look.color);
    }
}

void UiPainter::text(VertexBatch& batch, const UiRect& r, std::string_view text, float pixelSize, Color c,
                     TextAlignment alignment, std::string_view font) {
    // 17.5 becomes 18, while a size below 0.5 becomes 0 and returns before the font is opened.
    int size = static_cast<int>(std::lround(pixelSize));
    FontFace* face = size > 0 && !text.empty() ? fonts_.face(font) : nullptr;
    if (!face) {
        return;
    }
    TextBlock block = layoutText(atlas_, *face, font, text, size, r, alignment);
    for (const PlacedGlyph& g : block.glyphs) {
        quad(batch, g.rect, g.uv, g.rect, c);
    }
}

float UiPainter::textWidth(std::string_view text, float pixelSize, std::string_view font) {
    // Rounded as in text(), so the width belongs to the size that would be drawn.
    int size = static_cast<int>(std::lround(pixelSize));
    FontFace* face = size > 0 && !text.empty() ? fonts_.face(font) : nullptr;
    if (!face) {
        return 0;
    }
    UiRect unbounded{{0, 0}, {0, 0}};
    return layoutText(atlas_, *face, font, text, size, unbounded, TextAlignment::TopLeft).width;
}

} // namespace furrow
