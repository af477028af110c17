#pragma once
// Turns its object about its own axes by (xAxis, yAxis, zAxis) times `speed` degrees every frame
// (not scaled by the frame time): windmill sails, a weathervane.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class RotationAllAxis : public furrow::Behaviour {
  public:
    float xAxis = 0, yAxis = 0, zAxis = 0;
    float speed = 0;

  protected:
    void update() override;
};

} // namespace furrowdale
