/*
 * Converts materials, colour grades and material slots to and from JSON. Loading walks the keys
 * that are present and writes each into the matching member, so an absent key leaves the caller's
 * value alone. Faults go to the FieldContext and loading carries on with the next key; a
 * KeyContext wrapped around that context puts the key's name before each message. Saving leaves
 * out groups that hold no information or do not apply to the shader. A slot holds either a library
 * name or a material of its own, and loading one clears the other.
 */
#include "engine/render/Material.h"

namespace furrow {

namespace {

// Prefixes messages with the key they are about.
class KeyContext final : public FieldContext {
  public:
    // Keeps the parent by reference, so a KeyContext must not outlive it; the ones made here last
    // for one load call. Only messages are altered, while object references and asset lookups pass
    // straight through.
    KeyContext(FieldContext& parent, const std::string& key) : parent_(parent), prefix_(key + ": ") {}
    void error(const std::string& message) override { parent_.error(prefix_ + message); }
    void resolveObject(const nlohmann::json& ref, std::function<std::string(Object*)> assign) override {
        parent_.resolveObject(ref, std::move(assign));
    }
    bool assetExists(std::string_view kind, std::string_view name) const override {
        return parent_.assetExists(kind, name);
    }

  private:
    FieldContext& parent_;
    std::string prefix_;
};

// These words must match the ones loadMaterial accepts, or a saved material would not load again.
// Having no default case lets a compiler warn when a new enumerator is not handled.
const char* shaderName(MaterialShader s) {
    switch (s) {
    case MaterialShader::Lit:
        return "lit";
    case MaterialShader::Unlit:
        return "unlit";
    case MaterialShader::Sky:
        return "sky";
    }
    return "lit";
}

// T is deduced from the member, so the member's type picks the codec that parses the value.
template <class T>
void loadKey(T& value, const nlohmann::json& j, const std::string& key, FieldContext& ctx) {
    KeyContext kc(ctx, key);
    FieldCodec<T>::load(value, j, kc);
}

} // namespace

// Updates g in place: {"contrast": 1.2} changes the contrast and keeps the other three as they
// were.
void loadColorGrade(ColorGrade& g, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected a grade object {\"exposure\", \"contrast\", \"saturation\", \"tint\"}");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "exposure") {
            loadKey(g.exposure, value, key, ctx);
        } else if (key == "contrast") {
            loadKey(g.contrast, value, key, ctx);
        } else if (key == "saturation") {
            loadKey(g.saturation, value, key, ctx);
        } else if (key == "tint") {
            loadKey(g.tint, value, key, ctx);
        } else {
            ctx.error("unknown grade key '" + key + "'");
        }
    }
}

nlohmann::json saveColorGrade(const ColorGrade& g) {
    return {{"exposure", g.exposure},
            {"contrast", g.contrast},
            {"saturation", g.saturation},
            {"tint", FieldCodec<Color>::save(g.tint)}};
}

// Merges into m rather than resetting it, so a caller who wants defaults for absent keys must pass
// a fresh Material. Sky keys are accepted whatever the shader is, which keeps the result
// independent of key order.
void loadMaterial(Material& m, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected a material object");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "shader") {
            // Comparing a JSON value of another type with a string is simply false, so a number or
            // null ends up in the error branch and the shader stays as it was.
            if (value == "lit") {
                m.shader = MaterialShader::Lit;
            } else if (value == "unlit") {
                m.shader = MaterialShader::Unlit;
            } else if (value == "sky") {
                m.shader = MaterialShader::Sky;
            } else {
                ctx.error("shader: expected \"lit\", \"unlit\" or \"sky\", got " + value.dump());
            }
        } else if (key == "color") {
            loadKey(m.color, value, key, ctx);
        } else if (key == "texture") {
            loadKey(m.mainTexture, value, key, ctx);
        } else if (key == "textureScale") {
            loadKey(m.textureScale, value, key, ctx);
        } else if (key == "textureOffset") {
            loadKey(m.textureOffset, value, key, ctx);
        } else if (key == "transparent") {
            loadKey(m.transparent, value, key, ctx);
        } else if (key == "gloss") {
            loadKey(m.surface.gloss, value, key, ctx);
        } else if (key == "emission") {
            loadKey(m.surface.emission, value, key, ctx);
        } else if (key == "variation") {
            loadKey(m.surface.variation, value, key, ctx);
        } else if (key == "grade") {
            // The grade has keys of its own, so prefixes nest: a fault in its exposure is reported
            // as "grade: exposure: ...".
            KeyContext kc(ctx, key);
            loadColorGrade(m.sky.grade, value, kc);
        } else if (key == "zenith") {
            loadKey(m.sky.zenith, value, key, ctx);
        } else if (key == "horizon") {
            loadKey(m.sky.horizon, value, key, ctx);
        } else if (key == "ground") {
            loadKey(m.sky.ground, value, key, ctx);
        } else if (key == "sun") {
            loadKey(m.sky.sun, value, key, ctx);
        } else if (key == "sunSize") {
            loadKey(m.sky.sunSize, value, key, ctx);
        } else if (key == "glow") {
            loadKey(m.sky.glow, value, key, ctx);
        } else if (key == "ambient") {
            loadKey(m.sky.ambient, value, key, ctx);
        } else {
            ctx.error("unknown material key '" + key + "'");
        }
    }
}

nlohmann::json saveMaterial(const Material& m) {
    nlohmann::json j = {{"shader", shaderName(m.shader)},
                        {"color", FieldCodec<Color>::save(m.color)},
                        {"texture", FieldCodec<TextureName>::save(m.mainTexture)},
                        {"textureScale", FieldCodec<Vec2>::save(m.textureScale)},
                        {"textureOffset", FieldCodec<Vec2>::save(m.textureOffset)},
                        {"transparent", m.transparent}};
    // The surface keys are written together or not at all. Leaving them out loses nothing when
    // loading into a fresh Material, whose surface has the same defaults.
    if (m.surface != SurfaceLook{}) {
        j["gloss"] = m.surface.gloss;
        j["emission"] = m.surface.emission;
        j["variation"] = m.surface.variation;
    }
    // Sky settings on a lit or unlit material are not saved, so they do not survive a save and
    // load.
    if (m.shader == MaterialShader::Sky) {
        j["zenith"] = FieldCodec<Color>::save(m.sky.zenith);
        j["horizon"] = FieldCodec<Color>::save(m.sky.horizon);
        j["ground"] = FieldCodec<Color>::save(m.sky.ground);
        j["sun"] = FieldCodec<Color>::save(m.sky.sun);
        j["sunSize"] = m.sky.sunSize;
        j["glow"] = m.sky.glow;
        j["ambient"] = FieldCodec<Color>::save(m.sky.ambient);
        j["grade"] = saveColorGrade(m.sky.grade);
    }
    return j;
}

// On a wrong type or a refused name the slot keeps its earlier content. An object always replaces
// it, even when some of its keys were faulty.
void FieldCodec<MaterialSlot>::load(MaterialSlot& v, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_object()) {
        // Starts from defaults, not from the slot's earlier own material, so keys absent from the
        // object do not inherit old values.
        Material m;
        loadMaterial(m, j, ctx);
        v.name.name.clear();
        v.own = m;
        return;
    }
    if (!j.is_string() && !j.is_null()) {
        ctx.error("expected a material name or a material object");
        return;
    }
    // Loads into a temporary so that a refused name cannot overwrite the slot's present one.
    MaterialName name;
    FieldCodec<MaterialName>::load(name, j, ctx);
    if (j.is_string() && !j.get<std::string>().empty() && name.empty()) {
        return; // unknown name, already reported; keep what was there
    }
    v.name = name;
    // Needed because save looks at the own material first; one left here would hide the new name.
    v.own.reset();
}

// Writes an object for an own material and otherwise the name, the same two forms that load tells
// apart.
nlohmann::json FieldCodec<MaterialSlot>::save(const MaterialSlot& v) {
    if (v.own) {
        return saveMaterial(*v.own);
    }
    return FieldCodec<MaterialName>::save(v.name);
}

} // namespace furrow
