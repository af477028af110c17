#pragma once
// An on-screen stick on a HoldButton: dragging moves its knob within `radius` canvas units and
// sets the "walk" axis (up is forward) and the "steer" axis (right is right) from the stick;
// let go, it springs back to the centre.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class TouchJoystick : public furrow::Behaviour {
  public:
    float radius = 70;
    furrow::Ref<furrow::Object> knob;

    furrow::Vec2 stick() const { return stick_; }

    void onDragging(const furrow::PointerEvent& e) override;
    void onEndDrag(const furrow::PointerEvent& e) override;

  protected:
    void update() override;
    void onDisable() override;

  private:
    void apply(furrow::Vec2 stick);
    furrow::Vec2 drag_{};
    furrow::Vec2 stick_{};
};

} // namespace furrowdale
