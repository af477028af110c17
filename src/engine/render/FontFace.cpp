/*
 * Opens a font through FreeType and hands out glyph images, kerning and line metrics in pixels.
 * One face is shared by these calls, so each sets the size it needs first. FreeType's 26.6
 * fixed-point values are divided by 64, so 640 becomes 10 pixels.
 */
#include "engine/render/FontFace.h"

#include <algorithm>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace furrow {

struct FontFace::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face belongs to the library, so it has to go first.
    ~Handles() {
        if (face) {
            FT_Done_Face(face);
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }
};

std::unique_ptr<FontFace> FontFace::open(const std::string& path, std::string& error) {
    auto h = std::make_unique<Handles>();
    if (FT_Init_FreeType(&h->library) != 0) {
        error = "the font library could not start";
        return nullptr;
    }
    if (int e = FT_New_Face(h->library, path.c_str(), 0, &h->face); e != 0) {
        // Keeps the destructor from releasing a face that was never opened; the library is still
        // freed on return.
        h->face = nullptr;
        error = "cannot read '" + path + "' as a font (FreeType error " + std::to_string(e) + ")";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(h->face)) {
        error = "'" + path + "' is not a scalable font";
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(std::move(h)));
}

FontFace::FontFace(std::unique_ptr<Handles> h) : h_(std::move(h)) {}
FontFace::~FontFace() = default;

void FontFace::setSize(int pixelSize) {
    // Sizes outside 1 to 512 are clamped silently, so a request for 600 renders at 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (pixelSize != size_) {
        FT_Set_Pixel_Sizes(h_->face, 0, static_cast<FT_UInt>(pixelSize));
        size_ = pixelSize;
    }
}

bool FontFace::hasGlyph(char32_t c) const {
    // FreeType returns index 0 for a character the font lacks.
    return FT_Get_Char_Index(h_->face, c) != 0;
}

GlyphImage FontFace::render(char32_t c, int pixelSize) {
    setSize(pixelSize);
    GlyphImage out;
    if (FT_Load_Char(h_->face, c, FT_LOAD_RENDER) != 0) {
        // On failure the caller gets a default GlyphImage rather than an error.
        return out;
    }
    // The slot is overwritten by the next glyph loaded, hence the copy of its pixels below.
    FT_GlyphSlot g = h_->face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = g->bitmap_left;
    out.top = g->bitmap_top;
    out.advance = static_cast<float>(g->advance.x) / 64.0f;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // Rows can be padded, so the source advances by pitch while the packed output advances by
        // width.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return out;
}

float FontFace::kerning(char32_t left, char32_t right, int pixelSize) {
    if (!FT_HAS_KERNING(h_->face)) {
        return 0;
    }
    setSize(pixelSize);
    FT_Vector k{};
    FT_Get_Kerning(h_->face, FT_Get_Char_Index(h_->face, left), FT_Get_Char_Index(h_->face, right),
                   FT_KERNING_DEFAULT, &k);
    return static_cast<float>(k.x) / 64.0f;
}

LineMetrics FontFace::metrics(int pixelSize) {
    setSize(pixelSize);
    const FT_Size_Metrics& m = h_->face->size->metrics;
    // FreeType's descender is normally negative, below the baseline; negating it gives a positive
    // depth, so -256 becomes 4.
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(-m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

} // namespace furrow
