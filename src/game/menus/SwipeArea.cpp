/*
 * Adds up the pointer movement of a drag and decides at its end whether it was a swipe. onDragging
 * also turns the turntable by each movement as it comes; onEndDrag reads the total, clears it and
 * runs one of the two binding lists.
 */
#include "game/menus/SwipeArea.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UiScreen.h"

#include <cmath>

namespace furrowdale {

FURROW_TYPE(SwipeArea) {
    t.field("onSwipeLeft", &SwipeArea::onSwipeLeft);
    t.field("onSwipeRight", &SwipeArea::onSwipeRight);
    t.field("minDistance", &SwipeArea::minDistance);
    t.field("turntable", &SwipeArea::turntable);
    t.field("degreesPerUnit", &SwipeArea::degreesPerUnit);
}

void SwipeArea::onDragging(const furrow::PointerEvent& e) {
    travelled_ = travelled_ + e.delta;
    if (turntable) {
        // Dividing by the canvas scale makes the turn independent of screen resolution: 100 pixels
        // at scale 2 are 50 units, or 15 degrees at 0.3 a unit.
        const float units = e.delta.x / furrow::UiScreen::of(world()).scale();
        furrow::Transform& t = turntable->transform();
        t.setLocalRotation(furrow::Quat::euler({0, units * degreesPerUnit, 0}) * t.localRotation());
    }
}

void SwipeArea::onEndDrag(const furrow::PointerEvent&) {
    const furrow::Vec2 units = travelled_ * (1.0f / furrow::UiScreen::of(world()).scale());
    // Cleared before the early return, so a drag too short to count adds nothing to the next one.
    travelled_ = {};
    // An exact diagonal counts as no swipe, as does a mostly vertical drag.
    if (std::abs(units.x) < minDistance || std::abs(units.x) <= std::abs(units.y)) {
        return;
    }
    for (const auto& binding : units.x < 0 ? onSwipeLeft : onSwipeRight) {
        std::string why;
        // A failing binding is logged and the loop goes on to the next one.
        if (!binding.invoke({}, &why)) {
            world().log().line("SwipeArea on '" + object().path() + "': " + why);
        }
    }
}

} // namespace furrowdale
