/*
 * Converts an animation reference between its JSON form and a clip that can be played. Loading
 * accepts null, a known library name or an embedded clip, and saving writes the same forms back. A
 * name stays just a name until resolve() looks it up in the library.
 */
#include "engine/anim/AnimationClipRef.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/World.h"

namespace furrow {

std::shared_ptr<const AnimationClip> AnimationClipRef::resolve(World& world) const {
    if (embedded) {
        return embedded;
    }
    const auto* library = world.find<AnimationLibrary>();
    return library ? library->find(name) : nullptr;
}

void FieldCodec<AnimationClipRef>::load(AnimationClipRef& v, const nlohmann::json& j, FieldContext& ctx) {
    // Cleared first, so a faulty value leaves an empty reference instead of the field's former
    // one.
    v = {};
    if (j.is_null()) {
        return;
    }
    if (j.is_string()) {
        std::string name = j.get<std::string>();
        if (!ctx.assetExists(AnimationAsset::kind, name)) {
            ctx.error("unknown animation '" + name + "'");
            return;
        }
        v.name = std::move(name);
        return;
    }
    if (!j.is_object()) {
        ctx.error("expected the name of an animation or an animation clip");
        return;
    }
    std::vector<std::string> errors;
    auto clip = AnimationClip::fromJson(j, errors);
    for (const auto& e : errors) {
        ctx.error(e);
    }
    v.embedded = std::move(clip);
}

nlohmann::json FieldCodec<AnimationClipRef>::save(const AnimationClipRef& v) {
    if (v.embedded) {
        return v.embedded->toJson();
    }
    // An empty reference becomes null, which load() reads back as empty.
    return v.name.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.name);
}

} // namespace furrow
