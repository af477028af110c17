#pragma once

#include "engine/render/UiAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class FontFace;

// A glyph in place: where it is in the atlas and the pixel rectangle it covers.
struct PlacedGlyph {
    AtlasUv uv;
    UiRect rect;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    float width = 0; // of the widest line
    int lines = 0;
};

// UTF-8 to code points; a byte that does not belong to a well-formed sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);

// Lays text out in a rectangle: lines break at '\n' and, when a line would be wider than the
// rectangle, before the word that does not fit (a word wider than the rectangle stands alone
// and runs over). The block sits in the rectangle as the alignment says; text taller than the
// rectangle runs over its top and bottom evenly when centred. Baselines and pen starts fall on
// whole pixels, so glyphs drawn at their own size stay sharp. Characters the font lacks show as
// its replacement mark.
TextBlock layoutText(UiAtlas& atlas, FontFace& face, std::string_view font, std::string_view text,
                     int pixelSize, const UiRect& rect, TextAlignment alignment);

} // namespace furrow
