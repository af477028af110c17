#pragma once
// Circles an object while facing it: every frame it turns to look at `tractorpos`, then moves 5
// units a second along its own right axis (birds about a tree, a drone about the tractor).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace furrowdale {

class rotatearround : public furrow::Behaviour {
  public:
    furrow::Ref<furrow::Object> tractorpos;

    static constexpr float kSpeed = 5.0f;

  protected:
    void update() override;
};

} // namespace furrowdale
