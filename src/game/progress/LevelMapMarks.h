#pragma once
// How the level map tells levels apart at a glance: a cleared level shows its "Done" badge, the
// level to play next its "Next" tag, and a locked level is greyed and hides its number under the
// lock the map itself manages. The marks are children of each level button of the map on this
// object, found by name.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace furrowdale {

class LevelMapMarks : public furrow::Behaviour {
  public:
    static constexpr const char* kDoneMark = "Done";
    static constexpr const char* kNextMark = "Next";
    static constexpr const char* kNumber = "Number";
    static constexpr const char* kNumberShadow = "NumberShadow";
    static constexpr const char* kFace = "Face";
    static constexpr const char* kRim = "Rim";

    // A locked level's face and rim (the images "Face" and "Rim").
    furrow::Color lockedFace{0.62f, 0.62f, 0.64f, 1};
    furrow::Color lockedRim{0.42f, 0.42f, 0.45f, 1};

  protected:
    void start() override;
};

} // namespace furrowdale
