#pragma once
// A number that stays within 0..1 (fill amounts, volumes). Whatever is assigned, from code or a
// scene file, is kept as the nearest value in range, so it also reads back that way.

#include "engine/core/FieldCodec.h"

#include <algorithm>

namespace furrow {

class UnitFloat {
  public:
    constexpr UnitFloat() = default;
    constexpr UnitFloat(float v) : value_(clamp(v)) {}
    constexpr operator float() const { return value_; }
    constexpr UnitFloat& operator+=(float d) { return *this = value_ + d; }
    constexpr UnitFloat& operator-=(float d) { return *this = value_ - d; }

  private:
    // NaN reads as 0.
    static constexpr float clamp(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }
    float value_ = 0;
};

template <>
struct FieldCodec<UnitFloat> {
    static constexpr bool isReference = false;
    static const char* describe() { return "number in 0..1"; }
    static void load(UnitFloat& v, const nlohmann::json& j, FieldContext& ctx) {
        float f = v;
        FieldCodec<float>::load(f, j, ctx);
        v = f;
    }
    static nlohmann::json save(UnitFloat v) { return static_cast<float>(v); }
};

} // namespace furrow
