#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

// One glyph rendered at one pixel size: 8-bit coverage, rows from the top, placed relative to
// the pen on the baseline (left bearing, and the rows above the baseline).
struct GlyphImage {
    int width = 0, height = 0;
    int left = 0, top = 0;
    float advance = 0; // pixels to the next pen position
    std::vector<std::uint8_t> coverage;
};

struct LineMetrics {
    float ascender = 0;  // pixels above the baseline
    float descender = 0; // pixels below it (positive)
    float lineHeight = 0;
};

// A TrueType font through FreeType, rendered at whole pixel sizes, hinted.
class FontFace {
  public:
    // Null, and why, when the file cannot be read as a font.
    static std::unique_ptr<FontFace> open(const std::string& path, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // False when the font has no such character (the caller draws its replacement).
    bool hasGlyph(char32_t c) const;
    GlyphImage render(char32_t c, int pixelSize);
    // Extra pen movement between two characters, in pixels (usually zero or negative).
    float kerning(char32_t left, char32_t right, int pixelSize);
    LineMetrics metrics(int pixelSize);

  private:
    struct Handles;
    explicit FontFace(std::unique_ptr<Handles> h);
    void setSize(int pixelSize);
    std::unique_ptr<Handles> h_;
    int size_ = 0;
};

} // namespace furrow
