#pragma once

#include "engine/ui/Selectable.h"

namespace furrow {

// A button acts on the first click of a frame only: two fingers, or a double tap delivered in one
// frame, must not pay twice or load two scenes. Code calling invokeClick is not limited.
class Button : public Selectable {
  public:
    std::vector<Binding> onClick;

    // Runs the click bindings as a click would, without a pointer (keyboard shortcuts, code).
    void invokeClick() { runBindings(onClick, {}, "onClick"); }

  protected:
    void clicked() override;

  private:
    long clickedInFrame_ = -1;
};

} // namespace furrow
