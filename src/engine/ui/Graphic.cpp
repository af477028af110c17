/*
 * Registers the fields drawn components share and gives Graphic's pure virtual destructor its
 * required body.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/TypeRegistry.h"

namespace furrow {

Graphic::~Graphic() = default;

FURROW_TYPE(Graphic) {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
}

} // namespace furrow
