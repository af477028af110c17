#pragma once
// A swipe across its graphic browses a ring: a swipe to the left runs onSwipeLeft (the next
// entry), to the right onSwipeRight (the previous one). While the finger moves, the turntable
// turns with it, so the stand answers the hand.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

#include <vector>

namespace furrowdale {

class SwipeArea : public furrow::Behaviour {
  public:
    std::vector<furrow::Binding> onSwipeLeft;
    std::vector<furrow::Binding> onSwipeRight;
    float minDistance = 80; // canvas units across the screen that make a swipe
    furrow::Ref<furrow::Object> turntable;
    float degreesPerUnit = 0.3f; // how far the turntable follows the finger

    void onDragging(const furrow::PointerEvent& e) override;
    void onEndDrag(const furrow::PointerEvent& e) override;

  private:
    furrow::Vec2 travelled_{}; // pixels since the drag began
};

} // namespace furrowdale
