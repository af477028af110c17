/*
 * Rotates the object a fixed step each frame: axes (0, 0, 1) with speed 2 give 2 degrees about z,
 * and speed 0 stops it.
 */
#include "game/scenery/RotationAllAxis.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace furrowdale {

FURROW_TYPE(RotationAllAxis) {
    t.field("xAxis", &RotationAllAxis::xAxis);
    t.field("yAxis", &RotationAllAxis::yAxis);
    t.field("zAxis", &RotationAllAxis::zAxis);
    t.field("speed", &RotationAllAxis::speed);
}

void RotationAllAxis::update() {
    transform().rotate({xAxis * speed, yAxis * speed, zAxis * speed});
}

} // namespace furrowdale
