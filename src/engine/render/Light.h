#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace furrow {

// The sun: light travels along the object's forward direction. The first active Light lights
// the scene; the sky's ambient light fills in the shadowed sides.
class Light : public Component {
  public:
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1.0f;
};

} // namespace furrow
