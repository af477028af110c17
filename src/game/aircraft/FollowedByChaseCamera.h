#pragma once
// Makes the driving kit's chase camera follow this object while it is active: the aircraft's
// pivot, which turns with the aircraft's heading but not with its pitch and roll, so the view
// stays steady while the drone tilts.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class FollowedByChaseCamera : public furrow::Behaviour {
  protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace furrowdale
