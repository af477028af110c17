#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEnumField.h"

#include <string>

namespace furrow {

// Where the text sits in its rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
inline constexpr std::array<std::string_view, 9> kTextAlignmentNames{
    "topLeft", "top", "topRight", "left", "center", "right", "bottomLeft", "bottom", "bottomRight"};

template <>
struct FieldCodec<TextAlignment> : UiEnumField<TextAlignment, 9> {
    static const char* describe() { return "text alignment"; }
    static void load(TextAlignment& v, const nlohmann::json& j, FieldContext& ctx) {
        UiEnumField::load(v, j, ctx, kTextAlignmentNames, "text alignment");
    }
    static nlohmann::json save(TextAlignment v) { return UiEnumField::save(v, kTextAlignmentNames); }
};

// A line or block of text on a canvas. fontSize is in canvas units.
class Text : public Graphic {
  public:
    Text() { color = {0.2f, 0.2f, 0.2f, 1}; }

    std::string text;
    int fontSize = 24;
    TextAlignment alignment = TextAlignment::Center;
    FontName font{"default"};

    void setText(const std::string& value) { text = value; }
};

} // namespace furrow
