/*
 * Registers the light's colour and intensity as named fields of its type.
 */
#include "engine/render/Light.h"

#include "engine/core/TypeRegistry.h"

namespace furrow {

FURROW_TYPE(Light) {
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
}

} // namespace furrow
