#include "engine/anim/TrailRenderer.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace furrow {

FURROW_TYPE(TrailRenderer) {
    t.field("time", &TrailRenderer::time);
    t.field("emitting", &TrailRenderer::emitting);
    t.field("width", &TrailRenderer::width);
    t.field("color", &TrailRenderer::color);
    t.field("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.field("texture", &TrailRenderer::texture);
    t.field("textureLength", &TrailRenderer::textureLength);
    t.field("lieFlat", &TrailRenderer::lieFlat);
    t.op("Clear", &TrailRenderer::clear);
}

void TrailRenderer::advance(float) {
    if (!world().drawn()) {
        return; // the ribbon is only ever drawn; nothing of the game reads it
    }
    // Ages come from the scaled clock, so a trail also stands still at time scale 0.
    const double now = world().time().time();
    auto& points = run_->points;
    while (!points.empty() && now - points.front().timestamp >= static_cast<double>(time)) {
        points.pop_front();
    }
    if (!emitting) {
        return;
    }
    const Vec3 here = transform().position();
    if (points.empty() || distance(points.back().position, here) >= minVertexDistance) {
        points.push_back({here, now});
    }
}

} // namespace furrow
