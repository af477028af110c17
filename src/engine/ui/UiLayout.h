#pragma once
// Interface layout: every object of a canvas tree gets a frame from its parent chain. Objects
// without a RectTransform pass their parent's frame on unchanged, so plain grouping objects do not
// move their children.

#include "engine/ui/UiRect.h"

namespace furrow {

class Canvas;
class Object;
class World;

// An object's rectangle in its own layout space (before its scale) and the map from that space
// to canvas units: canvas = offset + local * factor (the scales of the chain, per axis).
struct UiFrame {
    UiRect rect;
    Vec2 offset{};
    Vec2 factor{1, 1};

    constexpr Vec2 toCanvas(Vec2 local) const { return offset + mul(local, factor); }
    constexpr UiRect canvasRect() const {
        return UiRect{toCanvas(rect.min), toCanvas(rect.max)}.normalized();
    }
};

// The frame of a root canvas: the whole screen in canvas units.
UiFrame canvasFrame(const Canvas& canvas);
// A child's frame inside its parent's frame.
UiFrame childFrame(const Object& child, const UiFrame& parent);
// The frame of any object, walking up to its root canvas. Without a canvas above it the object
// is laid out on the whole screen at the screen's scale.
UiFrame layoutFrame(const Object& object);
// The root canvas above (or on) an object; nullptr when there is none.
const Canvas* rootCanvasOf(const Object& object);
// Pixels per canvas unit for an object.
float uiScaleOf(const Object& object);
UiRect screenRectOf(const Object& object);

} // namespace furrow
