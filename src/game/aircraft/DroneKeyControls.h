#pragma once
// The drone's keyboard and gamepad controls. They work the same controls as the on-screen ones:
// climb and descend hold the throttle slider at its ends (let go, it returns to hover), the
// yaw, forward, back, up and down inputs press and release the matching buttons, and spray
// presses whichever spray button is offered.

#include "engine/core/Behaviour.h"

namespace furrow {
class Button;
class Slider;
} // namespace furrow

namespace furrowdale {

class HeliController;

class DroneKeyControls : public furrow::Behaviour {
  public:
    furrow::Ref<HeliController> heli;
    furrow::Ref<furrow::Slider> throttle;
    furrow::Ref<furrow::Button> sprayOn;
    furrow::Ref<furrow::Button> sprayOff;

  protected:
    void update() override;
    void onDisable() override;

  private:
    void driveThrottle(bool climb, bool descend);
    bool keysHoldThrottle_ = false;
};

} // namespace furrowdale
