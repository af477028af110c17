#pragma once

#include "engine/core/Math.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiFonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

#include <set>
#include <string>
#include <string_view>

namespace furrow {

class Log;
class RenderAssets;
class VertexBatch;

// How an image is drawn.
struct SpriteLook {
    std::string_view sprite; // empty: a plain rectangle
    Color color{1, 1, 1, 1};
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    // Screen pixels per table pixel for the unstretched border of a nine-slice sprite.
    float borderScale = 1;
    // Mirrored (a negative scale); fills still run from the screen's left and bottom.
    bool flipX = false, flipY = false;
};

// Draws interface pieces in screen pixels (origin bottom left) into a vertex batch, all from
// the one atlas texture: rectangles, sprites (nine-sliced where the table gives a border,
// filled horizontally, vertically or radially) and text.
class UiPainter {
  public:
    UiPainter(RenderAssets& assets, Log& log);

    UiAtlas& atlas() { return atlas_; }
    UiFonts& fonts() { return fonts_; }

    // Before drawing into a batch: it draws from the atlas from here on.
    void begin(VertexBatch& batch);
    // After drawing: glyphs that texts added go to the texture library, before the batch is
    // drawn. (Should the atlas overflow in the middle of a frame, texts drawn earlier in that
    // frame show wrong glyphs for one frame.)
    void end();
    void rect(VertexBatch& batch, const UiRect& r, Color c);
    void image(VertexBatch& batch, const UiRect& r, const SpriteLook& look);
    // `pixelSize` is rounded to whole pixels.
    void text(VertexBatch& batch, const UiRect& r, std::string_view text, float pixelSize, Color c,
              TextAlignment alignment, std::string_view font = "default");
    // The width of the widest line of the text, unwrapped.
    float textWidth(std::string_view text, float pixelSize, std::string_view font = "default");

  private:
    void quad(VertexBatch& batch, const UiRect& r, const AtlasUv& uv, const UiRect& clip, Color c);
    void sliced(VertexBatch& batch, const UiRect& r, const UiAtlas::Sprite& s, const UiRect& clip, Color c,
                float borderScale);
    void radial(VertexBatch& batch, const UiRect& r, const AtlasUv& uv, float amount, Color c);

    UiAtlas atlas_;
    UiFonts fonts_;
    Log& log_;
    std::set<std::string, std::less<>> unknownSprites_;
};

} // namespace furrow
