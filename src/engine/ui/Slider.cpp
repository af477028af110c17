/*
 * Keeps a slider's value, its bindings and its visuals in step. A pointer position becomes a
 * fraction of the track, then a value, which is constrained, stored and shown before
 * onValueChanged runs.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace furrow {

// Slider befriends this struct so that registration can reach the private value_.
struct SliderFields {
    static constexpr auto value = &Slider::value_;
};

FURROW_TYPE(Slider) {
    t.base<Selectable>();
    t.field("value", SliderFields::value);
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("wholeNumbers", &Slider::wholeNumbers);
    t.field("onValueChanged", &Slider::onValueChanged);
    t.field("fillRect", &Slider::fillRect);
    t.field("handleRect", &Slider::handleRect);
    t.op("setValue", &Slider::setValue);
    t.op("setValueWithoutNotify", &Slider::setValueWithoutNotify);
    t.op("setNormalizedValue", &Slider::setNormalizedValue);
}

float Slider::constrain(float v) const {
    // std::clamp needs its low bound first, and minValue may be the larger end.
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

// Constrains again on reading, since loading or a changed range can leave value_ outside it.
float Slider::value() const {
    return constrain(value_);
}

void Slider::setValue(float v) {
    // Compares constrained values, so with wholeNumbers a move from 2 to 2.2 runs no bindings.
    float before = value();
    setValueWithoutNotify(v);
    if (value() != before) {
        runBindings(onValueChanged, Arg{value()}, "onValueChanged");
    }
}

void Slider::setValueWithoutNotify(float v) {
    value_ = constrain(v);
    showValue();
}

float Slider::normalizedValue() const {
    float range = maxValue - minValue;
    // A reversed range works too: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75. An empty
    // range would divide by zero.
    return range == 0 ? 0.0f : (value() - minValue) / range;
}

void Slider::setNormalizedValue(float fraction) {
    setValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::followPointer(const PointerEvent& e) {
    const Object* track = &object();
    if (RectTransform* h = handleRect.get(); h && h->object().parent()) {
        track = h->object().parent();
    } else if (RectTransform* f = fillRect.get(); f && f->object().parent()) {
        track = f->object().parent();
    }
    UiRect r = screenRectOf(*track);
    // A track without width has no fraction to measure, so the value stays.
    if (r.width() <= 0) {
        return;
    }
    // Positions beyond either end give fractions outside 0..1, which setNormalizedValue clamps.
    setNormalizedValue((e.position.x - r.min.x) / r.width());
}

void Slider::showValue() {
    float f = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMax.x = f;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin.x = f;
        handle->anchorMax.x = f;
    }
}

} // namespace furrow
