#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace furrow {

// A value between minValue and maxValue, set from code or by pressing and dragging along the
// slider from left (minValue) to right (maxValue). Every change runs onValueChanged, whose
// bindings without a fixed argument receive the new value.
//
// fillRect and handleRect, when set, follow the value: the fill's right anchor and the handle's
// anchors move to the value's fraction of their parent, so a renderer draws the slider as it is.
// The pointer is measured against the handle's parent (or the fill's parent, or the slider).
class Slider : public Selectable {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    std::vector<Binding> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    // Always within the range (and whole when wholeNumbers), whatever was stored.
    float value() const;
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

  protected:
    void awake() override { showValue(); }
    void pointerPressed(const PointerEvent& e) override { followPointer(e); }
    void pointerDragged(const PointerEvent& e) override { followPointer(e); }

  private:
    friend struct SliderFields;
    float constrain(float v) const;
    void followPointer(const PointerEvent& e);
    void showValue();
    float value_ = 0;
};

} // namespace furrow
