#pragma once
// The interface's sprites, drawn at start-up from their table entries (engine/ui/UiAssets.h):
// each shape is a signed distance in the sprite's square, so edges are smooth at any size and
// outlines are an even width all round.

#include "engine/render/Bitmap.h"

namespace furrow {

struct SpriteDesc;

// Bump whenever a shape is painted differently: painted sprites kept in the disk cache are keyed
// by it (and by the sprite table itself).
inline constexpr int kSpritePainterVersion = 1;

// The sprite drawn into a square of `pixels` (rows from the top, straight alpha). Its colours
// are the table's fill and outline; the image's colour tints it when it is drawn.
Bitmap paintSprite(const SpriteDesc& sprite, int pixels);

} // namespace furrow
