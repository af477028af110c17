#pragma once
// A drone flown straight by six held buttons: every frame its rigid body is steered towards the
// velocity they ask for (in the drone's own frame), by at most maxVelocityChange per axis. With no
// button held the target is still air, so the drone holds its place against gravity.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class dronecontrollerbyme : public furrow::Behaviour {
  public:
    bool rightPressed = false;
    bool leftPressed = false;
    bool uppressed = false;
    bool downpressed = false;
    bool forwardpressed = false;
    bool backwardpressed = false;
    int dirUpDown = 0;
    float speed = 10;
    float gravity = 10;
    float maxVelocityChange = 10;

    void RightButton_Down() { rightPressed = true; }
    void RightButton_Up() { rightPressed = false; }
    void LeftButton_Down() { leftPressed = true; }
    void LeftButton_Up() { leftPressed = false; }
    void UP_Down() { uppressed = true; }
    void UP_Up() { uppressed = false; }
    void Down_Down() { downpressed = true; }
    void Down_Up() { downpressed = false; }
    void forward_Down() { forwardpressed = true; }
    void forward_Up() { forwardpressed = false; }
    void back_Down() { backwardpressed = true; }
    void back_Up() { backwardpressed = false; }

    int sideways() const { return dir; }
    int forwardBack() const { return dirforwardbackward; }

  protected:
    void update() override;

  private:
    int dir = 0;
    int dirforwardbackward = 0;
};

} // namespace furrowdale
