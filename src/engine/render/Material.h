#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace furrow {

enum class MaterialShader {
    Lit,   // sun, sky light and fog
    Unlit, // colour times texture, fog only
    Sky,   // a sky gradient; used as a scene's sky, not on meshes
};

// A colour grade applied to everything lit in the scene (the interface is left alone):
// exposure, then contrast about mid grey, then saturation, then a tint.
struct ColorGrade {
    float exposure = 1.0f;
    float contrast = 1.0f;
    float saturation = 1.0f;
    Color tint{1, 1, 1, 1};
    bool operator==(const ColorGrade&) const = default;
};

// How a lit surface takes the light beyond its colour: a highlight of the sun (paint, glass,
// metal), a glow of its own (lamps), and a large-scale light and dark mottling in world space
// that hides where a ground texture repeats. All 0: the plain matte look.
struct SurfaceLook {
    float gloss = 0;
    float emission = 0;
    float variation = 0;
    bool operator==(const SurfaceLook&) const = default;
};

// The colours of a sky material: a gradient from the ground through the horizon to the zenith,
// with a glow around the sun.
struct SkyLook {
    Color zenith{0.25f, 0.47f, 0.85f, 1};
    Color horizon{0.72f, 0.84f, 0.95f, 1};
    Color ground{0.42f, 0.45f, 0.40f, 1};
    Color sun{1.0f, 0.95f, 0.80f, 1};
    float sunSize = 2.5f;                  // degrees across the bright disc
    float glow = 0.35f;                    // strength of the halo around it
    Color ambient{0.45f, 0.50f, 0.58f, 1}; // light the sky casts on everything
    ColorGrade grade;                      // the look of the environment under this sky
    bool operator==(const SkyLook&) const = default;
};

// What a surface looks like. Plain data: the material library holds named ones and a mesh
// renderer may carry its own.
struct Material {
    MaterialShader shader = MaterialShader::Lit;
    Color color{1, 1, 1, 1};
    TextureName mainTexture;
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};
    bool transparent = false; // blended; a colour with alpha below 1 blends as well
    SurfaceLook surface;
    SkyLook sky;
    bool operator==(const Material&) const = default;
};

// Reads a colour grade object ({"exposure": 1.1, "contrast": 1.05, "saturation": 1.1,
// "tint": "#fff0e0"}); faults are reported through ctx and leave the default.
void loadColorGrade(ColorGrade& g, const nlohmann::json& j, FieldContext& ctx);
nlohmann::json saveColorGrade(const ColorGrade& g);

// Reads a material object ({"color": ..., "texture": "soil", "textureScale": [10, 10],
// "gloss": 0.5, "emission": 1, "variation": 0.3, ...});
// unknown keys and bad values are reported through ctx and leave the default.
void loadMaterial(Material& m, const nlohmann::json& j, FieldContext& ctx);
nlohmann::json saveMaterial(const Material& m);

// A renderer's material: a name in the material library, or a material of its own.
struct MaterialSlot {
    MaterialName name;
    std::optional<Material> own;
    bool operator==(const MaterialSlot&) const = default;
};

template <>
struct FieldCodec<MaterialSlot> {
    static constexpr bool isReference = false;
    static const char* describe() { return "material name or material"; }
    static void load(MaterialSlot& v, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json save(const MaterialSlot& v);
};

} // namespace furrow
