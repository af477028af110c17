#pragma once
// Makes the driving kit's chase camera follow this object while it is active: a point on the
// aircraft's pivot, which turns with the aircraft's heading but not with its pitch and roll, so the
// view stays steady while the drone tilts. It also gives the camera the drone's view from above and
// behind, looking down on the field; the level's start sets the ground vehicles' view half a second
// in, so the drone's view is set again just after that (the camera button's presets work as usual
// from then on).

#include "engine/core/Behaviour.h"

namespace furrowdale {

class FollowedByChaseCamera : public furrow::Behaviour {
  public:
    float distance = 9;
    float height = 5;
    float pitch = 28;
    // Just after the level's start preset (0.5 s).
    static constexpr float kAfterStartPreset = 0.6f;

    void ApplyView();

  protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace furrowdale
