/*
 * Lets the first click of a frame through by remembering its frame number.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace furrow {

void Button::clicked() {
    const long frame = world().time().frameCount();
    if (frame == clickedInFrame_) {
        return;
    }
    // Set before the bindings run, so a nested click is ignored.
    clickedInFrame_ = frame;
    invokeClick();
}

FURROW_TYPE(Button) {
    t.base<Selectable>();
    t.field("onClick", &Button::onClick);
    t.op("invokeClick", &Button::invokeClick);
}

} // namespace furrow
