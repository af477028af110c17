#pragma once
// Spins its object about its own axes by a fixed number of degrees every frame (not scaled by
// the frame time). The implement's rotor uses it; the field work enables it only while the
// implement works inside the field.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class RoataionScript : public furrow::Behaviour {
  public:
    // Degrees per frame about the object's own x, y and z axes.
    float x = 0;
    float y = 0;
    float z = 0;

  protected:
    void update() override;
};

} // namespace furrowdale
