#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/FieldCodec.h"

#include <memory>
#include <string>

namespace furrow {

class World;

// The asset kind of library clips in the World's AssetCatalog.
struct AnimationAsset {
    static constexpr const char* kind = "animation";
};

// A clip in a component's field. A scene file gives the name of a library clip ("GateOpen") or
// embeds the clip itself ({ "name": ..., "duration": ..., "curves": ... }).
struct AnimationClipRef {
    std::string name;
    std::shared_ptr<const AnimationClip> embedded;

    bool empty() const { return name.empty() && !embedded; }
    // What animators call the state: the embedded clip's name, or the library name.
    const std::string& clipName() const { return embedded ? embedded->name : name; }
    // The embedded clip, or the library's clip of that name (null when there is none).
    std::shared_ptr<const AnimationClip> resolve(World& world) const;
};

template <>
struct FieldCodec<AnimationClipRef> {
    static constexpr bool isReference = false;
    static const char* describe() { return "animation clip (a name or a clip)"; }
    static void load(AnimationClipRef& v, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json save(const AnimationClipRef& v);
};

} // namespace furrow
