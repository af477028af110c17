#pragma once
// One cloud: a particle system of soft puffs that drifts along its own x axis (`speed` units a
// frame) and slowly along z, and goes once it leaves its spawner's box.

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace furrow {
class ParticleSystem;
}

namespace furrowdale {

class cloud_behav;

class cloud_self : public furrow::Behaviour {
  public:
    float speed = 0.1f;

  protected:
    void start() override;
    void update() override;

  private:
    furrow::Ref<cloud_behav> cld_behav;
    furrow::Ref<furrow::ParticleSystem> prt_sys;
    furrow::Random random_;
};

} // namespace furrowdale
