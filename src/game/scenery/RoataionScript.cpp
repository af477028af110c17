/*
 * Applies the three fields as one rotation step each frame; all zero, the default, leaves the
 * object still.
 */
#include "game/scenery/RoataionScript.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace furrowdale {

FURROW_TYPE(RoataionScript) {
    t.field("x", &RoataionScript::x);
    t.field("y", &RoataionScript::y);
    t.field("z", &RoataionScript::z);
}

void RoataionScript::update() {
    transform().rotate({x, y, z});
}

} // namespace furrowdale
