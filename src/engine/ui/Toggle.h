#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace furrow {

// An on/off control. A click flips it; every change runs onValueChanged, whose bindings without
// a fixed argument receive the new state. The optional graphic (a check mark) is shown while on.
class Toggle : public Selectable {
  public:
    std::vector<Binding> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Runs onValueChanged when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

  protected:
    void awake() override { showState(); }
    void clicked() override { setIsOn(!isOn_); }

  private:
    friend struct ToggleFields;
    void showState();
    bool isOn_ = false;
};

} // namespace furrow
