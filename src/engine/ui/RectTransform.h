#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace furrow {

// Where a control sits inside its parent's rectangle. The anchors are fractions of the parent's
// rectangle; with both anchors equal the control has a fixed size (sizeDelta), otherwise it
// stretches between them and sizeDelta grows or shrinks it. The pivot is the point of the control
// that anchoredPosition moves away from the anchors, and the point it scales around.
//
// The object's Transform still exists: its local scale (x, y) scales the control around its
// pivot, children included. Its position and rotation play no part in interface layout.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // This control's rectangle inside a parent rectangle, before any scale.
    UiRect placeIn(const UiRect& parent) const;
    // Its rectangle on its canvas, every scale of the parent chain applied.
    UiRect canvasRect() const;
    // The same in screen pixels, origin bottom left.
    UiRect screenRect() const;

    // Stretches the control over the whole parent rectangle.
    void fillParent();
};

} // namespace furrow
