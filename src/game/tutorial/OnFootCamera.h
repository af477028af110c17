#pragma once
// The first level's on-foot camera: while its object is shown, the driving kit's chase camera
// follows the walking character closer and lower than it follows a tractor; hidden, the camera
// goes back to the vehicle with the settings it had.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class OnFootCamera : public furrow::Behaviour {
  public:
    furrow::Ref<furrow::Object> target;
    float distance = 4.5f;
    float height = 2.2f;
    float pitch = 12;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    bool saved_ = false;
    float savedDistance_ = 0, savedHeight_ = 0, savedPitch_ = 0;
};

} // namespace furrowdale
