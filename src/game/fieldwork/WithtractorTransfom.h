#pragma once
// Keeps its object at the tractor's world position every frame; its rotation stays its own.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class WithtractorTransfom : public furrow::Behaviour {
  public:
    furrow::Ref<furrow::Object> Tractor;

  protected:
    void update() override;
};

} // namespace furrowdale
