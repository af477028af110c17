#pragma once
// Pickups and checkpoints touched by the object that carries it (with a box collider and a rigid
// body): finish points and barriers stop it where it is; coins, fuel cans and checkpoints play the
// pickup effect and disappear. Pickups change no stored value and no counter.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class LoadRestart : public furrow::Behaviour {
  public:
    furrow::Ref<furrow::Object> EffectPArticle;
    furrow::Ref<furrow::Object> EffectPArticleTemp;

    void onTriggerEnter(furrow::Collider& other) override;
    void onCollisionEnter(const furrow::Collision& collision) override;

  private:
    void stopHere();
    void pickupEffect(const furrow::Object& touched);
};

} // namespace furrowdale
