#pragma once
// A person on foot: a capsule body moved by the player's inputs. "walk" (forward and back: the
// throttle and brake inputs, plus analog contributions such as an on-screen stick) moves it along
// its heading; "steer" (left and right) turns it. Its limbs, if set, swing with its pace.

#include "engine/core/Behaviour.h"

namespace furrow {

class WalkingCharacter : public Behaviour {
  public:
    float walkSpeed = 3.5f; // metres per second at full stick
    float turnSpeed = 140;  // degrees per second at full stick
    float stepsPerMetre = 1.4f;
    float limbSwing = 32; // degrees at full pace
    Ref<Object> leftLeg, rightLeg, leftArm, rightArm;

    // Metres per second along the ground.
    float speed() const { return speed_; }

  protected:
    void awake() override;
    void fixedUpdate() override;
    void update() override;
    // While it walks, the player is out of the vehicle.
    void onEnable() override;
    void onDisable() override;

  private:
    float speed_ = 0;
    float heading_ = 0; // degrees about y
    float phase_ = 0;
};

} // namespace furrow
