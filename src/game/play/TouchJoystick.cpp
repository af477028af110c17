/*
 * Turns drags on an on-screen stick into the walk and steer axes. Pointer movement gathers in
 * drag_, in canvas units, and apply passes the scaled result to the knob and both axes; release
 * and disable go the same way with zero.
 */
#include "game/play/TouchJoystick.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace furrowdale {

FURROW_TYPE(TouchJoystick) {
    t.field("radius", &TouchJoystick::radius);
    t.field("knob", &TouchJoystick::knob);
}

void TouchJoystick::onDragging(const furrow::PointerEvent& e) {
    const float pixelsPerUnit = std::max(furrow::uiScaleOf(object()), 1e-3f);
    drag_ = drag_ + e.delta * (1.0f / pixelsPerUnit);
    const float length = std::sqrt(drag_.x * drag_.x + drag_.y * drag_.y);
    // Shortens the vector but keeps its direction: with radius 70, a drag of (60, 80) has length
    // 100 and becomes (42, 56), so the stick reads (0.6, 0.8). As the shortened drag is stored,
    // moving back takes effect at once.
    if (length > radius && length > 0) {
        drag_ = drag_ * (radius / length);
    }
    apply(radius > 0 ? drag_ * (1.0f / radius) : furrow::Vec2{});
}

void TouchJoystick::onEndDrag(const furrow::PointerEvent&) {
    drag_ = {};
    apply({});
}

void TouchJoystick::update() {
    auto* button = object().getComponent<furrow::HoldButton>();
    // Recentres the stick when the button is no longer held, even if no end-drag event came.
    if ((stick_.x != 0 || stick_.y != 0) && !(button && button->pressed())) {
        drag_ = {};
        apply({});
    }
}

void TouchJoystick::onDisable() {
    drag_ = {};
    apply({});
}

void TouchJoystick::apply(furrow::Vec2 stick) {
    stick_ = stick;
    if (knob) {
        if (auto* rect = knob->getComponent<furrow::RectTransform>()) {
            rect->anchoredPosition = stick * radius;
        }
    }
    auto& input = furrow::InputState::install(world());
    const std::string token = "stick#" + std::to_string(object().id());
    input.setAxis("walk", stick.y, furrow::InputSource::Touch, token);
    input.setAxis("steer", stick.x, furrow::InputSource::Touch, token);
}

} // namespace furrowdale
