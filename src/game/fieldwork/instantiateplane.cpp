/*
 * Instantiates loopcounter copies of PlaneOfField in one run of the registered operation, with
 * counter holding the running z.
 */
#include "game/fieldwork/instantiateplane.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace furrowdale {

FURROW_TYPE(instantiateplane) {
    t.field("PlaneOfField", &instantiateplane::PlaneOfField);
    t.field("counter", &instantiateplane::counter);
    t.field("loopcounter", &instantiateplane::loopcounter);
    t.op("FieldPlaneInstantiate", &instantiateplane::FieldPlaneInstantiate);
}

void instantiateplane::FieldPlaneInstantiate() {
    counter = 0;
    if (!PlaneOfField) {
        if (loopcounter >= 1) {
            world().log().line("instantiateplane: '" + object().path() + "' has no PlaneOfField to copy");
        }
        return;
    }
    // The subtraction comes before the copy, so with z = 10 and loopcounter = 3 the copies land at
    // -10, -20 and -30.
    const furrow::Vec3 here = transform().position();
    for (int i = 0; i < loopcounter; ++i) {
        counter -= here.z;
        world().instantiate(*PlaneOfField, {here.x, here.y, counter}, furrow::Quat::identity());
    }
}

} // namespace furrowdale
