#pragma once

#include "engine/ui/Selectable.h"

namespace furrow {

// A control that reports being held: pedals, steering arrows, any press-and-hold input.
// onPointerDown runs when the first pointer goes down on it, onPointerUp when the last one is
// released; pressed() tells the state in between. A control that is deactivated or disabled while
// held stops being pressed without running onPointerUp.
class HoldButton : public Selectable {
  public:
    std::vector<Binding> onPointerDown;
    std::vector<Binding> onPointerUp;

  protected:
    void pointerPressed(const PointerEvent&) override;
    void pointerReleased(const PointerEvent&) override;
};

} // namespace furrow
