/*
 * Exposes showing, hiding and toggling as operations, all acting on the object that subject()
 * picks.
 */
#include "engine/ui/ShowHide.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace furrow {

FURROW_TYPE(ShowHide) {
    t.field("target", &ShowHide::target);
    t.op("Show", &ShowHide::Show);
    t.op("Hide", &ShowHide::Hide);
    t.op("Toggle", &ShowHide::Toggle);
}

Object& ShowHide::subject() const {
    return target ? *target : object();
}

void ShowHide::Show() {
    subject().setActive(true);
}

void ShowHide::Hide() {
    subject().setActive(false);
}

void ShowHide::Toggle() {
    // Flips the object's own flag, not activeInHierarchy, so an inactive parent doesn't affect the
    // choice.
    subject().setActive(!subject().activeSelf());
}

} // namespace furrow
