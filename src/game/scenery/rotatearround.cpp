/*
 * Circles by facing the target, then stepping sideways; each step follows the tangent, so the
 * distance to a still target grows slightly. Without a target it stays put.
 */
#include "game/scenery/rotatearround.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace furrowdale {

FURROW_TYPE(rotatearround) {
    t.field("tractorpos", &rotatearround::tractorpos);
}

void rotatearround::update() {
    if (!tractorpos) {
        return;
    }
    furrow::Transform& t = transform();
    t.lookAt(tractorpos->transform().position());
    t.setPosition(t.position() + t.right() * (kSpeed * world().time().deltaTime()));
}

} // namespace furrowdale
