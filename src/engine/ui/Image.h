#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/UnitFloat.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEnumField.h"

namespace furrow {

// How much of the sprite a filled image shows. Horizontal fills from the left, vertical from the
// bottom, radial clockwise from the top.
enum class FillMethod { None, Horizontal, Vertical, Radial };
inline constexpr std::array<std::string_view, 4> kFillMethodNames{"none", "horizontal", "vertical", "radial"};

template <>
struct FieldCodec<FillMethod> : UiEnumField<FillMethod, 4> {
    static const char* describe() { return "fill method"; }
    static void load(FillMethod& v, const nlohmann::json& j, FieldContext& ctx) {
        UiEnumField::load(v, j, ctx, kFillMethodNames, "fill method");
    }
    static nlohmann::json save(FillMethod v) { return UiEnumField::save(v, kFillMethodNames); }
};

// A sprite on a canvas, tinted by its colour, optionally filled only in part.
class Image : public Graphic {
  public:
    SpriteName sprite;
    FillMethod fillMethod = FillMethod::None;
    // Values outside 0..1 are kept as the nearest end.
    UnitFloat fillAmount = 1;

    void setFillAmount(float amount) { fillAmount = amount; }
    void setSprite(const std::string& name) { sprite.name = name; }
};

} // namespace furrow
