/*
 * Applies an environment's look each time the component is enabled. apply() writes sky, ambient
 * light and fog into the settings of the scene its object belongs to, then hands the listed ground
 * and crop objects to tint, which colours everything below them. The scene check reports bad fog
 * distances and empty list entries beforehand.
 */
#include "game/scenery/LevelEnvironment.h"

#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace furrowdale {

namespace {

void checkSceneData(const LevelEnvironment& e, furrow::DataFaults& faults) {
    // Equal distances count as a fault too, such as 80 and 80. With fog off they are not checked.
    if (e.fog && e.fogEnd <= e.fogStart) {
        faults.fault("fogEnd", "fog must end (" + std::to_string(e.fogEnd) + ") beyond where it starts (" +
                                   std::to_string(e.fogStart) + ")");
    }
    furrow::faultEmptyEntries(faults, "ground", e.ground);
    furrow::faultEmptyEntries(faults, "crop", e.crop);
}

// Walks the whole subtree, so listing a parent is enough to colour its children. The tint is
// assigned, not multiplied into the old one, so applying the look again does not darken it.
void tint(furrow::Object& o, furrow::Color color) {
    for (const auto& c : o.components()) {
        if (auto* r = dynamic_cast<furrow::MeshRenderer*>(c.get())) {
            r->tint = color;
        }
    }
    for (const auto& child : o.children()) {
        tint(*child, color);
    }
}

} // namespace

FURROW_TYPE(LevelEnvironment) {
    t.field("sky", &LevelEnvironment::sky);
    t.field("ambientColor", &LevelEnvironment::ambientColor);
    t.field("ambientIntensity", &LevelEnvironment::ambientIntensity);
    t.field("fog", &LevelEnvironment::fog);
    t.field("fogColor", &LevelEnvironment::fogColor);
    t.field("fogStart", &LevelEnvironment::fogStart);
    t.field("fogEnd", &LevelEnvironment::fogEnd);
    t.field("ground", &LevelEnvironment::ground);
    t.field("groundColor", &LevelEnvironment::groundColor);
    t.field("crop", &LevelEnvironment::crop);
    t.field("cropColor", &LevelEnvironment::cropColor);
    t.op("Apply", &LevelEnvironment::apply);
    t.check(&checkSceneData);
}

void LevelEnvironment::onEnable() {
    apply();
}

void LevelEnvironment::apply() {
    using Codec = furrow::FieldCodec<furrow::Color>;
    // A reference, so the writes below change the scene's own settings and not a copy.
    nlohmann::json& settings = object().scene().settings();
    if (!sky.name.empty()) {
        settings["sky"] = sky.name;
    }
    // Ambient and fog are each replaced as a whole, so any other key stored inside them is
    // dropped. With fog off the block is still written, which turns off fog left by an earlier
    // environment.
    settings["ambient"] = {{"color", Codec::save(ambientColor)}, {"intensity", ambientIntensity}};
    settings["fog"] = {
        {"enabled", fog}, {"color", Codec::save(fogColor)}, {"start", fogStart}, {"end", fogEnd}};
    for (const auto& o : ground) {
        if (o) {
            tint(*o, groundColor);
        }
    }
    // Crop comes after ground, so an object reached through both lists ends up with the crop
    // colour.
    for (const auto& o : crop) {
        if (o) {
            tint(*o, cropColor);
        }
    }
}

// A null environment is accepted and gives null, so callers need to test only the result.
LevelEnvironment* environmentLookOf(furrow::Object* environment) {
    return environment ? environment->getComponentInChildren<LevelEnvironment>(true) : nullptr;
}

} // namespace furrowdale
