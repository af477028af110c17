/*
 * Turns a UTF-8 string into atlas glyph rectangles placed inside a given rectangle. The bytes are
 * decoded to code points, broken into lines by measured width, then walked again to place glyphs
 * from a baseline and a pen. Measuring and placing share one Measure, so both see the same
 * substitute characters, advances and kerning. Measuring fetches glyphs through the atlas, so
 * breaking lines can already add glyphs to it.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/FontFace.h"

#include <cmath>

namespace furrow {

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the number of continuation bytes. -1 marks a byte that
        // cannot lead a sequence; ok is then false, which keeps kLeast from being indexed with it.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // A sequence cut short by the end of the text fails here, before its absent bytes would be
        // read.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size() + (extra == 0 ? 1 : 0);
        for (int k = 1; ok && k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = (cont & 0xC0) == 0x80;
            // The bytes E2 82 AC build up as 0x2, 0x82, then 0x20AC.
            c = (c << 6) | (cont & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not characters.
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        ok = ok && c >= kLeast[extra] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        if (ok) {
            out.push_back(c);
            i += static_cast<std::size_t>(extra) + 1;
        } else {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so decoding can resume at the very next one: the overlong
            // pair C0 80 gives two marks.
            ++i;
        }
    }
    return out;
}

namespace {

struct Line {
    std::u32string text;
    float width = 0;
};

class Measure {
  public:
    Measure(UiAtlas& atlas, FontFace& face, std::string_view font, int size)
        : atlas_(atlas), face_(face), font_(font), size_(size) {}

    char32_t shown(char32_t c) const {
        if (face_.hasGlyph(c)) {
            return c;
        }
        return face_.hasGlyph(0xFFFD) ? 0xFFFD : U'?';
    }
    const UiAtlas::Glyph& glyph(char32_t c) { return atlas_.glyph(face_, font_, size_, shown(c)); }
    float width(std::u32string_view s) {
        float w = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            w += glyph(s[i]).advance;
            if (i + 1 < s.size()) {
                w += face_.kerning(shown(s[i]), shown(s[i + 1]), size_);
            }
        }
        return w;
    }
    float kerning(char32_t a, char32_t b) { return face_.kerning(shown(a), shown(b), size_); }

  private:
    UiAtlas& atlas_;
    FontFace& face_;
    std::string_view font_;
    int size_;
};

std::vector<Line> breakLines(const std::u32string& text, float maxWidth, Measure& m) {
    std::vector<Line> lines;
    std::size_t start = 0;
    // Reaching text.size() is allowed, so text ending in a newline gets a last empty line and even
    // empty text gives one line.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        std::u32string para =
            text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        // Greedy by words; the spaces between words stay with the line they end.
        std::u32string line;
        std::size_t i = 0;
        while (i < para.size()) {
            std::size_t space = para.find(U' ', i);
            std::size_t wordEnd = space == std::u32string::npos ? para.size() : space;
            std::u32string word = para.substr(i, wordEnd - i);
            std::u32string candidate = line.empty() ? word : line + U' ' + word;
            // An empty line takes its word whatever the width, and a maxWidth of zero or less
            // turns wrapping off. The whole candidate is measured each time, so kerning around the
            // space counts.
            if (!line.empty() && maxWidth > 0 && m.width(candidate) > maxWidth) {
                lines.push_back({line, m.width(line)});
                line = word;
            } else {
                line = candidate;
            }
            i = wordEnd + 1;
        }
        lines.push_back({line, m.width(line)});
        if (end == std::u32string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

} // namespace

TextBlock layoutText(UiAtlas& atlas, FontFace& face, std::string_view font, std::string_view text,
                     int pixelSize, const UiRect& rect, TextAlignment alignment) {
    TextBlock block;
    if (text.empty() || pixelSize <= 0) {
        return block;
    }
    Measure m(atlas, face, font, pixelSize);
    std::vector<Line> lines = breakLines(decodeUtf8(text), rect.width(), m);
    LineMetrics metrics = face.metrics(pixelSize);
    // There is at least one line here, so the unsigned subtraction cannot wrap.
    const float height =
        metrics.ascender + metrics.descender + metrics.lineHeight * static_cast<float>(lines.size() - 1);

    // The alignment's value is read as row * 3 + column: 5 gives column 2 and row 1, so right and
    // middle.
    int column = static_cast<int>(alignment) % 3; // left, centre, right
    int row = static_cast<int>(alignment) / 3;    // top, middle, bottom
    float top = row == 0 ? rect.max.y : row == 1 ? rect.center().y + height * 0.5f : rect.min.y + height;
    float baseline = std::round(top - metrics.ascender);

    block.lines = static_cast<int>(lines.size());
    for (const Line& line : lines) {
        block.width = std::max(block.width, line.width);
        float pen = column == 0   ? rect.min.x
                    : column == 1 ? rect.center().x - line.width * 0.5f
                                  : rect.max.x - line.width;
        // Rounded once per line; fractional advances after this still add up unrounded.
        pen = std::round(pen);
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const UiAtlas::Glyph& g = m.glyph(line.text[i]);
            // A glyph without pixels, such as a space, places nothing but still moves the pen.
            if (g.width > 0 && g.height > 0) {
                float x = pen + static_cast<float>(g.left);
                float yTop = baseline + static_cast<float>(g.top);
                block.glyphs.push_back(
                    {g.uv,
                     {{x, yTop - static_cast<float>(g.height)}, {x + static_cast<float>(g.width), yTop}}});
            }
            pen += g.advance;
            if (i + 1 < line.text.size()) {
                pen += m.kerning(line.text[i], line.text[i + 1]);
            }
        }
        // The step is rounded too, so later baselines stay on whole pixels.
        baseline -= std::round(metrics.lineHeight);
    }
    return block;
}

} // namespace furrow
