/*
 * Answers scale and size from the world's UiScreen, so no canvas stores its own.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UiScreen.h"

namespace furrow {

FURROW_TYPE(Canvas) {
    t.field("sortOrder", &Canvas::sortOrder);
}

float Canvas::scaleFactor() const {
    return UiScreen::of(world()).scale();
}

Vec2 Canvas::size() const {
    return UiScreen::of(world()).canvasSize();
}

bool Canvas::isRoot() const {
    // Starts at the parent, so this canvas is not found as its own ancestor.
    Object* parent = object().parent();
    return !parent || !parent->getComponentInParent<Canvas>();
}

} // namespace furrow
