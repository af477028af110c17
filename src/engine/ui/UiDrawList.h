#pragma once
// Every live graphic of every enabled root canvas, bottom to top: canvases by sortOrder (then scene
// order), and within a canvas depth first, so later siblings and deeper children come later.
// The renderer draws in this order; pointer hits search it from the top.

#include "engine/ui/UiLayout.h"

#include <vector>

namespace furrow {

class Canvas;
class Graphic;
class World;

struct UiDrawItem {
    Graphic* graphic;
    const Canvas* canvas;
    UiFrame frame;     // the graphic's object's frame
    UiRect screenRect; // in pixels
};

// Graphics on active objects and enabled; each item is valid until the scene changes.
std::vector<UiDrawItem> collectUiDrawList(World& world);

} // namespace furrow
