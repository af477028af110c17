/*
 * Registers the four lens settings of Camera with the type registry, each under its member's name.
 */
#include "engine/render/Camera.h"

#include "engine/core/TypeRegistry.h"

namespace furrow {

FURROW_TYPE(Camera) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClip", &Camera::nearClip);
    t.field("farClip", &Camera::farClip);
    t.field("clearColor", &Camera::clearColor);
}

} // namespace furrow
