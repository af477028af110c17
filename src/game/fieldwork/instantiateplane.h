#pragma once
// A layout tool: lays a row of copies of a field plane along the z axis, spaced by this object's
// own z coordinate (the first at -z, the last at -loopcounter * z), at its x and y.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class instantiateplane : public furrow::Behaviour {
  public:
    furrow::Ref<furrow::Object> PlaneOfField;
    float counter = 0;
    int loopcounter = 0;

    void FieldPlaneInstantiate();
};

} // namespace furrowdale
