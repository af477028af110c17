#pragma once
// A 5 x 7 pixel font for the debug overlay: capitals, digits and a little punctuation. The
// interface draws its text with a real font; this one only has to be legible.

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

#include <string_view>

namespace furrow {

class VertexBatch;

inline constexpr const char* kDebugFontTexture = "debug_font";

Bitmap makeDebugFontImage();
// Draws text with its top-left corner at (x, yTop), pixels with y up, each font pixel `scale`
// screen pixels. Lower case prints as capitals; characters it lacks print as '?'.
// Returns the width drawn.
float drawDebugText(VertexBatch& batch, std::string_view text, float x, float yTop, float scale, Color color);

} // namespace furrow
