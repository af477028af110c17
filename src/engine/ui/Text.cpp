/*
 * Registers a text's content, size, alignment and font beside Graphic's fields, with setText as an
 * operation.
 */
#include "engine/ui/Text.h"

#include "engine/core/TypeRegistry.h"

namespace furrow {

FURROW_TYPE(Text) {
    t.base<Graphic>();
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize);
    t.field("alignment", &Text::alignment);
    t.field("font", &Text::font);
    t.op("setText", &Text::setText);
}

} // namespace furrow
