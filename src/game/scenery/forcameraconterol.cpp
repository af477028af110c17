/*
 * Registers a flag that turns true on dragging, not on a mere press, and false when the drag ends.
 */
#include "game/scenery/forcameraconterol.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace furrowdale {

FURROW_TYPE(forcameraconterol) {
    t.field("isPressing", &forcameraconterol::isPressing);
    t.field("lookcc", &forcameraconterol::lookcc);
}

} // namespace furrowdale
