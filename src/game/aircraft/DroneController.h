#pragma once
// A drone pushed by six buttons, once per report, along a world axis. Its rigid body flies
// without gravity and never turns, so it keeps what its pushes gave it, slowed only by its drag.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class DroneController : public furrow::Behaviour {
  public:
    float speed = 10;
    float gravity = 10;
    float maxVelocityChange = 10;
    bool upbool = false;

    void UPMovUP();
    void DownMovUp();
    void LeftMovUP();
    void RightMovUp();
    void forwardUP();
    void ReverseUP();

  protected:
    void awake() override;

  private:
    void push(furrow::Vec3 direction) const;
};

} // namespace furrowdale
