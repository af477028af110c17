/*
 * Reaches the transform and world through the owning object, and turns a change of the enabled
 * flag into a lifecycle refresh.
 */
#include "engine/core/Component.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace furrow {

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Without an owner or on an inactive object only the flag changes, and no refresh is asked
    // for.
    if (owner_ && owner_->activeInHierarchy()) {
        Lifecycle::refresh(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return live_;
}

} // namespace furrow
