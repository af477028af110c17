#include "engine/ui/Button.h"

#include "engine/core/TypeRegistry.h"

namespace furrow {

FURROW_TYPE(Button) {
    t.base<Selectable>();
    t.field("onClick", &Button::onClick);
    t.op("invokeClick", &Button::invokeClick);
}

} // namespace furrow
