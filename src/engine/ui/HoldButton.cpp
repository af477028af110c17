#include "engine/ui/HoldButton.h"

#include "engine/core/TypeRegistry.h"

namespace furrow {

FURROW_TYPE(HoldButton) {
    t.base<Selectable>();
    t.field("onPointerDown", &HoldButton::onPointerDown);
    t.field("onPointerUp", &HoldButton::onPointerUp);
}

// The event system counts presses before it calls these, so pressed() already tells whether this
// is the first pointer down or the last one up.
void HoldButton::pointerPressed(const PointerEvent&) {
    if (pressCount() == 1) {
        runBindings(onPointerDown, {}, "onPointerDown");
    }
}

void HoldButton::pointerReleased(const PointerEvent&) {
    if (!pressed()) {
        runBindings(onPointerUp, {}, "onPointerUp");
    }
}

} // namespace furrow
