/*
 * Sets the texture offset of the listed renderers from the world clock, so they scroll in step.
 * The offset comes from the total time, not from added steps, so the frame rate does not change
 * the speed.
 */
#include "game/scenery/scrollall.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace furrowdale {

FURROW_TYPE(scrollall) {
    t.field("quadRenderer", &scrollall::quadRenderer);
    t.field("scrollSpeed", &scrollall::scrollSpeed);
    t.field("lengthofrend", &scrollall::lengthofrend);
}

void scrollall::start() {
    // Replaces the scene's values for both fields.
    scrollSpeed = kScrollSpeed;
    lengthofrend = static_cast<int>(quadRenderer.size());
}

void scrollall::update() {
    auto t = static_cast<float>(world().time().time());
    // A list shortened after start stays within bounds; renderers added later are not scrolled.
    int n = std::min(lengthofrend, static_cast<int>(quadRenderer.size()));
    for (int i = 0; i < n; ++i) {
        if (auto& r = quadRenderer[static_cast<std::size_t>(i)]) {
            r->ownMaterial().textureOffset = {0, t * scrollSpeed};
        }
    }
}

} // namespace furrowdale
