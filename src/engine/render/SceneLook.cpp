/*
 * Turns a scene's JSON settings into a SceneLook. Each block is optional and read on its own, so a
 * bad one leaves the others in effect. Values go through FieldCodec with a small context that puts
 * the setting's path before each message and appends it to the caller's list. Colours and the
 * grade are read into a local first and taken over if that list has not grown; otherwise their
 * optional stays empty, as if unset.
 */
#include "engine/render/SceneLook.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Scene.h"

namespace furrow {

namespace {

class SettingsContext final : public FieldContext {
  public:
    // Keeps a reference to the caller's list, so the list must outlive the context.
    SettingsContext(std::string prefix, std::vector<std::string>& errors)
        : prefix_(std::move(prefix)), errors_(errors) {}
    void error(const std::string& message) override { errors_.push_back(prefix_ + message); }
    void resolveObject(const nlohmann::json&, std::function<std::string(Object*)>) override {
        errors_.push_back(prefix_ + "expected a value, not a reference");
    }
    // Sky names are checked against the materials by the renderer, which knows which are skies.
    bool assetExists(std::string_view, std::string_view) const override { return true; }

  private:
    std::string prefix_;
    std::vector<std::string>& errors_;
};

template <class T>
void read(T& out, const nlohmann::json& j, const std::string& where, std::vector<std::string>& errors) {
    SettingsContext ctx(where + ": ", errors);
    FieldCodec<T>::load(out, j, ctx);
}

void readColor(std::optional<Color>& out, const nlohmann::json& j, const std::string& where,
               std::vector<std::string>& errors) {
    Color c;
    // Earlier settings may have left errors in the list, so the count is compared: 2 before and 2
    // after takes the colour, 3 after leaves `out` as it was.
    std::size_t before = errors.size();
    read(c, j, where, errors);
    if (errors.size() == before) {
        out = c;
    }
}

} // namespace

SceneLook readSceneLook(const nlohmann::json& settings, std::vector<std::string>& errors) {
    SceneLook look;
    // Settings that are not an object yield the defaults without an error.
    if (!settings.is_object()) {
        return look;
    }
    // A null sky counts as unset, while a null ambient or fog is reported below.
    if (auto it = settings.find("sky"); it != settings.end() && !it->is_null()) {
        read(look.sky, *it, "sky", errors);
    }
    if (auto it = settings.find("ambient"); it != settings.end()) {
        if (!it->is_object()) {
            errors.push_back("ambient: expected {\"color\": ..., \"intensity\": ...}");
        } else {
            for (const auto& [key, value] : it->items()) {
                if (key == "color") {
                    readColor(look.ambient, value, "ambient.color", errors);
                } else if (key == "intensity") {
                    read(look.ambientIntensity, value, "ambient.intensity", errors);
                } else {
                    errors.push_back("ambient: unknown key '" + key + "'");
                }
            }
        }
    }
    if (auto it = settings.find("fog"); it != settings.end()) {
        if (!it->is_object()) {
            errors.push_back("fog: expected {\"enabled\", \"color\", \"start\", \"end\"}");
        } else {
            FogSettings& fog = look.fog;
            // Set before the loop, so that "enabled": false wins wherever the key stands in the
            // block.
            fog.enabled = true; // a fog block means fog unless it says otherwise
            for (const auto& [key, value] : it->items()) {
                if (key == "enabled") {
                    read(fog.enabled, value, "fog.enabled", errors);
                } else if (key == "color") {
                    readColor(fog.color, value, "fog.color", errors);
                } else if (key == "start") {
                    read(fog.start, value, "fog.start", errors);
                } else if (key == "end") {
                    read(fog.end, value, "fog.end", errors);
                } else {
                    errors.push_back("fog: unknown key '" + key + "'");
                }
            }
            // Defaults take part: a block with just a start of 400 fails against the default end
            // of 300. Equal values fail too, which keeps the fog range from being empty.
            if (fog.end <= fog.start) {
                errors.push_back("fog: end (" + std::to_string(fog.end) + ") must be beyond start (" +
                                 std::to_string(fog.start) + ")");
                fog.enabled = false;
            }
        }
    }
    if (auto it = settings.find("grade"); it != settings.end()) {
        SettingsContext ctx("grade: ", errors);
        ColorGrade g;
        std::size_t before = errors.size();
        loadColorGrade(g, *it, ctx);
        if (errors.size() == before) {
            look.grade = g;
        }
    }
    return look;
}

// A missing or non-string sky gives an empty name and no error.
std::string skyMaterial(const Scene& scene) {
    const auto& s = scene.settings();
    auto it = s.find("sky");
    return it != s.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The name is stored unchecked. Null settings become an object here, while another non-object type
// makes nlohmann's operator[] throw.
void setSkyMaterial(Scene& scene, const std::string& name) {
    scene.settings()["sky"] = name;
}

} // namespace furrow
