/*
 * Registers the probe's fields and operations under string names, so that delayed calls, bindings
 * and field loads can find them by name.
 */
#include "CoreTestTypes.h"

#include "engine/core/TypeRegistry.h"

namespace furrow::coretest {

FURROW_TYPE(CoreTestProbe) {
    t.field("label", &CoreTestProbe::label);
    t.field("count", &CoreTestProbe::count);
    t.field("other", &CoreTestProbe::other);
    t.field("peer", &CoreTestProbe::peer);
    t.op("Ping", &CoreTestProbe::Ping);
    t.op("Add", &CoreTestProbe::Add);
    t.op("Scale", &CoreTestProbe::Scale);
}

} // namespace furrow::coretest
