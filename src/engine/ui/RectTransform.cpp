/*
 * Turns anchors, pivot and offsets into a rectangle. placeIn does the arithmetic for one parent,
 * while the canvas and screen versions ask the layout code with this component's object.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiLayout.h"

namespace furrow {

FURROW_TYPE(RectTransform) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("anchoredPosition", &RectTransform::anchoredPosition);
    t.field("sizeDelta", &RectTransform::sizeDelta);
}

// With a parent 0 to 200 wide, anchors 0 and 1, pivot 0.5 and sizeDelta -20, the width is 180, the
// pivot lands at 100 and the result runs from 10 to 190.
UiRect RectTransform::placeIn(const UiRect& parent) const {
    Vec2 parentSize = parent.size();
    Vec2 lowAnchor = parent.min + mul(anchorMin, parentSize);
    Vec2 highAnchor = parent.min + mul(anchorMax, parentSize);
    Vec2 size = (highAnchor - lowAnchor) + sizeDelta;
    Vec2 pivotAt = lowAnchor + mul(highAnchor - lowAnchor, pivot) + anchoredPosition;
    Vec2 min = pivotAt - mul(size, pivot);
    return {min, min + size};
}

UiRect RectTransform::canvasRect() const {
    return layoutFrame(object()).canvasRect();
}

UiRect RectTransform::screenRect() const {
    return screenRectOf(object());
}

void RectTransform::fillParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

} // namespace furrow
