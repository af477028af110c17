#pragma once

#include "engine/ui/Selectable.h"

namespace furrow {

class Button : public Selectable {
  public:
    std::vector<Binding> onClick;

    // Runs the click bindings as a click would, without a pointer (keyboard shortcuts, code).
    void invokeClick() { runBindings(onClick, {}, "onClick"); }

  protected:
    void clicked() override { invokeClick(); }
};

} // namespace furrow
