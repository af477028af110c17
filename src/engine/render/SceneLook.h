#pragma once
// The look of a scene from its settings:
//   "sky": "sky_day",                                   a sky material; none: the camera's clear colour
//   "ambient": {"color": "#8090a0", "intensity": 1},    default: the sky's ambient light
//   "fog": {"enabled": true, "color": "#c0d0e0", "start": 40, "end": 300}   colour default: the horizon
//   "grade": {"exposure": 1, "contrast": 1, "saturation": 1, "tint": "#ffffff"}  default: the sky's

#include "engine/core/Math.h"
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace furrow {

class Scene;

struct FogSettings {
    bool enabled = false;
    std::optional<Color> color;
    float start = 40.0f;
    float end = 300.0f;
};

struct SceneLook {
    std::string sky;
    std::optional<Color> ambient;
    float ambientIntensity = 1.0f;
    FogSettings fog;
    std::optional<ColorGrade> grade;
};

// Reads what it can; each fault is added to `errors` and that value keeps its default.
SceneLook readSceneLook(const nlohmann::json& settings, std::vector<std::string>& errors);

// The scene's sky material by name, read and set at run time.
std::string skyMaterial(const Scene& scene);
void setSkyMaterial(Scene& scene, const std::string& name);

} // namespace furrow
