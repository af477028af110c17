#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace furrow {

// Something drawn on a canvas (an image or a text). Graphics are also what catches the pointer:
// a press lands on the topmost raycast-target graphic under it and goes to the nearest control on
// that object or above it.
class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    ~Graphic() override = 0;

    void setColor(Color c) { color = c; }
};

} // namespace furrow
