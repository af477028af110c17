/*
 * Keeps one screen size per world and derives the scale from its tighter axis; 1920×720 gives
 * min(1.5, 1) = 1 pixel per unit.
 */
#include "engine/ui/UiScreen.h"

#include "engine/core/World.h"

#include <algorithm>

namespace furrow {

UiScreen& UiScreen::of(World& world) {
    if (auto* screen = world.find<UiScreen>()) {
        return *screen;
    }
    return world.install<UiScreen>();
}

void UiScreen::setSize(Vec2 pixels) {
    size_ = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)};
}

float UiScreen::scale() const {
    return std::min(size_.x / kReferenceSize.x, size_.y / kReferenceSize.y);
}

} // namespace furrow
