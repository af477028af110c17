#pragma once
// The fuel component: the fuel gauge's animation events turn into respawn offers and failures.
// The gauge itself is an Animator (the controller's FuelAnim) draining an image; its clip calls
// LevelOverCallOfGameLogic when empty, and the refilled clip (GameLogic::newAnim) calls
// LevelFAilAfterREspawnGameLogic. The respawn panel's buttons and countdown call the rest.

#include "engine/core/Behaviour.h"

#include <string>

namespace furrow {
class Image;
class Text;
} // namespace furrow

namespace furrowdale {

class GameLogic;

// Class-wide, cleared by GameLogic::BackToGame; once1 also when a fuel component starts.
struct TriggerLEvelFailOnFuelFlags {
    bool once1 = false; // a fuel-out offer has been made and not yet answered by a continue
    bool once3 = false; // the after-refill fuel-out has been handled and not yet answered
};

class TriggerLEvelFailOnFuel : public furrow::Behaviour {
  public:
    furrow::Ref<GameLogic> GL;
    furrow::Ref<furrow::Text> PercentageREspawn;
    bool respawncheck = false;
    furrow::Ref<furrow::Image> FillImg;
    int numberoftimes = 0;

    static TriggerLEvelFailOnFuelFlags& flags(furrow::World& world);

    void LevelOverCallOfGameLogic();
    void LevelFAilAfterREspawnGameLogic();
    void ShowRewardedAd();
    void RewardVideoAction();
    void FailItPleasse();
    void levelFailerAfterCompTime();

  protected:
    void start() override;
    void update() override;
};

// The readout: fill amount x 100, rounded to the nearest whole number, and "%".
std::string fuelReadout(float fillAmount);

} // namespace furrowdale
