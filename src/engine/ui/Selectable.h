#pragma once

#include "engine/core/Arg.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace furrow {

// Base of the controls a pointer can press (buttons, toggles, sliders, hold buttons). The
// EventSystem decides what was pressed and calls the hooks; controls turn them into bindings.
class Selectable : public Component {
  public:
    bool interactable = true;
    // Tints of the graphics on the control's own object: at rest, held down, not interactable.
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.7f, 0.7f, 0.7f, 0.5f};

    Selectable() = default;
    // A copy starts unpressed.
    Selectable(const Selectable& other)
        : Component(other), interactable(other.interactable), normalColor(other.normalColor),
          pressedColor(other.pressedColor), disabledColor(other.disabledColor) {}
    ~Selectable() override = 0;

    // Interactable, enabled, and on an active object.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    // Held down by at least one pointer.
    bool pressed() const { return pressCount_ > 0; }
    int pressCount() const { return pressCount_; }
    void setInteractable(bool value) { interactable = value; }
    // The tint for the control's state now.
    Color stateColor() const {
        return !isInteractable() ? disabledColor : pressed() ? pressedColor : normalColor;
    }

  protected:
    friend class EventSystem;

    // A pointer went down on this control (the control is already selected), went up after it,
    // or moved while down. Only called while the control is interactable.
    virtual void pointerPressed(const PointerEvent&) {}
    virtual void pointerReleased(const PointerEvent&) {}
    virtual void pointerDragged(const PointerEvent&) {}
    // Press and release on this same control.
    virtual void clicked() {}

    void onDisable() override { pressCount_ = 0; }

    // Runs every binding in order; one that cannot run is logged with the control's path and the
    // list's name, and the rest still run.
    void runBindings(const std::vector<Binding>& bindings, const Arg& value, std::string_view list);

  private:
    int pressCount_ = 0;
};

} // namespace furrow
