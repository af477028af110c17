/*
 * Works out where an interface object lies by building a frame from its root canvas, or the whole
 * screen, down through each parent, then scaling the resulting rectangle from canvas units to
 * pixels.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace furrow {

UiFrame canvasFrame(const Canvas& canvas) {
    return {UiRect{{0, 0}, canvas.size()}};
}

UiFrame childFrame(const Object& child, const UiFrame& parent) {
    auto* rt = child.getComponent<RectTransform>();
    if (!rt) {
        return parent;
    }
    UiFrame frame;
    frame.rect = rt->placeIn(parent.rect);
    Vec3 s3 = child.transform().localScale();
    Vec2 s{s3.x, s3.y};
    // Example on one axis with an identity parent: pivot 100 and scale 2 give offset -100 and
    // factor 2, so 100 stays put and 110 lands at 120.
    Vec2 pivotAt = frame.rect.min + mul(frame.rect.size(), rt->pivot);
    // Scaling around the pivot: local p lands at pivot + (p - pivot) * s in the parent's space.
    frame.offset = parent.toCanvas(pivotAt - mul(pivotAt, s));
    frame.factor = mul(parent.factor, s);
    return frame;
}

// Walks to the top without stopping, so with nested canvases the outermost one wins.
const Canvas* rootCanvasOf(const Object& object) {
    const Canvas* root = nullptr;
    for (const Object* o = &object; o; o = o->parent()) {
        if (auto* c = o->getComponent<Canvas>()) {
            root = c;
        }
    }
    return root;
}

UiFrame layoutFrame(const Object& object) {
    // A nested canvas is not a root and is laid out like any other child.
    if (auto* canvas = object.getComponent<Canvas>(); canvas && canvas->isRoot()) {
        return canvasFrame(*canvas);
    }
    UiFrame parent = object.parent() ? layoutFrame(*object.parent())
                                     : UiFrame{UiRect{{0, 0}, UiScreen::of(object.world()).canvasSize()}};
    return childFrame(object, parent);
}

float uiScaleOf(const Object& object) {
    const Canvas* canvas = rootCanvasOf(object);
    return canvas ? canvas->scaleFactor() : UiScreen::of(object.world()).scale();
}

UiRect screenRectOf(const Object& object) {
    return layoutFrame(object).canvasRect().scaled(uiScaleOf(object));
}

} // namespace furrow
