#pragma once
// A pointer-inside probe for an interface element: every frame it logs "True" or "False" for
// whether the pointer, measured from the screen's centre, lies in the element's rectangle about
// its anchored position.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace furrow {
class RectTransform;
}

namespace furrowdale {

class checkitcontrr : public furrow::Behaviour {
  public:
    // Edges count as inside.
    static bool IsPointInRT(furrow::Vec2 point, const furrow::RectTransform& rt);

  protected:
    void update() override;
};

} // namespace furrowdale
