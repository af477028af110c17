/*
 * Registers the probe's three operations by name, so that bindings can resolve them.
 */
#include "UiTestTypes.h"

#include "engine/core/TypeRegistry.h"

namespace furrow::uitest {

FURROW_TYPE(UiTestProbe) {
    t.op("Note", &UiTestProbe::Note);
    t.op("SetFlag", &UiTestProbe::SetFlag);
    t.op("SetAmount", &UiTestProbe::SetAmount);
}

} // namespace furrow::uitest
