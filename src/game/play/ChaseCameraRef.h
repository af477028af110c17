#pragma once
// Which chase camera a level sets: the driving kit's, the only one a run has, or none. Scene data
// writes "kit" or null; the level skips every camera step with none.

#include "engine/core/FieldCodec.h"

namespace furrow {
class ChaseCamera;
class World;
} // namespace furrow

namespace furrowdale {

struct ChaseCameraRef {
    bool kit = true;
    // Empty with none, or when the run has no driving kit.
    furrow::ChaseCamera* get(furrow::World& world) const;
};

} // namespace furrowdale

template <>
struct furrow::FieldCodec<furrowdale::ChaseCameraRef> {
    static constexpr bool isReference = false;
    static const char* describe() { return "chase camera (\"kit\" or null)"; }
    static void load(furrowdale::ChaseCameraRef& v, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_null()) {
            v.kit = false;
        } else if (j == "kit") {
            v.kit = true;
        } else {
            ctx.error("expected \"kit\" (the driving kit's chase camera) or null");
        }
    }
    static nlohmann::json save(const furrowdale::ChaseCameraRef& v) {
        return v.kit ? nlohmann::json("kit") : nlohmann::json(nullptr);
    }
};
