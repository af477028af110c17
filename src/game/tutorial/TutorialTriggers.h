#pragma once
// The tutorial's zone triggers in the first level:
//   TutorialThird              on the on-foot character: reaching the boarding zone "InVehicle"
//                              hands the level over to driving, once (the zone goes away).
//   TutorialColliderForPlayer  reports reaching the field marker "fieldindication".
//   Tutorial2                  does nothing; older scenes carry it.

#include "engine/core/Behaviour.h"

#include <vector>

namespace furrow {
class Button;
}

namespace furrowdale {

class Tutorial;

class TutorialThird : public furrow::Behaviour {
  public:
    furrow::Ref<Tutorial> ttt; // not read: the scene's tutorial is looked up when it is needed

  protected:
    void onTriggerEnter(furrow::Collider& other) override;
};

class TutorialColliderForPlayer : public furrow::Behaviour {
  public:
    furrow::Ref<Tutorial> tutorialScript;
    std::vector<furrow::Ref<furrow::Button>> ButtonToInteractableFalse; // not read

  protected:
    void onTriggerEnter(furrow::Collider& other) override;
};

class Tutorial2 : public furrow::Behaviour {};

} // namespace furrowdale
