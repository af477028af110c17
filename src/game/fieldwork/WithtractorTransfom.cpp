/*
 * Copies the tractor's position onto this object in update(), leaving the object where it is while
 * Tractor is unset.
 */
#include "game/fieldwork/WithtractorTransfom.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace furrowdale {

FURROW_TYPE(WithtractorTransfom) {
    t.field("Tractor", &WithtractorTransfom::Tractor);
}

void WithtractorTransfom::update() {
    if (Tractor) {
        transform().setPosition(Tractor->transform().position());
    }
}

} // namespace furrowdale
