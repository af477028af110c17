#pragma once
// The on-screen driving controls of the main canvas beyond the held pedals and arrows (which bind
// to the input's OnScreenInput), so the driving kit drives the player's vehicle under its mode.
//
//   TouchSteeringWheel  on a HoldButton: dragging sideways turns the wheel and sets the steer axis
//                       from the wheel source; let go, it springs back.
//   ControlModePanels   shows the controls of the kit's current mode and hides the others.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class TouchSteeringWheel : public furrow::Behaviour {
  public:
    // Canvas units of sideways drag for a full lock, and how far the wheel image turns then.
    float fullLockDrag = 160;
    float fullLockDegrees = 120;

    float steer() const { return steer_; }

    void onDragging(const furrow::PointerEvent& e) override;
    void onEndDrag(const furrow::PointerEvent& e) override;

  protected:
    void update() override;
    void onDisable() override;

  private:
    void apply(float steer);
    float drag_ = 0;
    float steer_ = 0;
};

class ControlModePanels : public furrow::Behaviour {
  public:
    furrow::Ref<furrow::Object> buttons; // mode 0
    furrow::Ref<furrow::Object> tilt;    // mode 1
    furrow::Ref<furrow::Object> wheel;   // mode 2

  protected:
    void update() override;
};

} // namespace furrowdale
