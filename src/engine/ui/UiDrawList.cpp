/*
 * Flattens the active interface into one list in drawing order. Root canvases are filtered and
 * sorted, then each object tree is walked with a frame derived from its parent's.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace furrow {

namespace {

void collect(const Object& o, const UiFrame& frame, const Canvas& canvas, float scale,
             std::vector<UiDrawItem>& out) {
    // An object's own graphics go in before its children's, so children are drawn over their
    // parent.
    for (const auto& c : o.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) {
            out.push_back({g, &canvas, frame, frame.canvasRect().scaled(scale)});
        }
    }
    for (const auto& child : o.children()) {
        if (child->activeInHierarchy()) {
            collect(*child, childFrame(*child, frame), canvas, scale, out);
        }
    }
}

} // namespace

std::vector<UiDrawItem> collectUiDrawList(World& world) {
    std::vector<Canvas*> canvases = world.findObjectsOfType<Canvas>();
    // Canvases that aren't roots don't start a walk of their own, which would list their graphics
    // twice.
    std::erase_if(canvases, [](Canvas* c) { return !c->isActiveAndEnabled() || !c->isRoot(); });
    // Stable, so canvases with equal sortOrder keep the order in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<UiDrawItem> out;
    for (Canvas* canvas : canvases) {
        collect(canvas->object(), canvasFrame(*canvas), *canvas, canvas->scaleFactor(), out);
    }
    return out;
}

} // namespace furrow
