#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace furrow {

// The root of an interface tree: it covers the whole screen, scaled from the reference size by
// the rule in UiScreen. Canvases with a higher sortOrder are drawn (and hit) above lower ones;
// between equal sortOrders, the later canvas in the scene is on top. A canvas inside another
// canvas is part of the outer one: only the outermost canvas places and orders its tree.
class Canvas : public Component {
  public:
    int sortOrder = 0;

    // Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    // The canvas in canvas units; its rectangle starts at (0, 0).
    Vec2 size() const;
    // No canvas above this one in the hierarchy.
    bool isRoot() const;
};

} // namespace furrow
