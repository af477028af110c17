#pragma once
// A figure (an animal, the farmer) that switches to a random clip every 3.5 seconds and walks its
// path only while a walking clip plays: clips 0 and 7, and 8 for figures tagged "move".

#include "engine/anim/AnimationClipRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace furrow {
class Animation;
class PathMover;
} // namespace furrow

namespace furrowdale {

class RandomAnimation : public furrow::Behaviour {
  public:
    furrow::Ref<furrow::Animation> CurrentObj; // the object's own player, found at start
    std::vector<furrow::AnimationClipRef> allanim;
    int Rangeel = 0; // how many of the clips to choose from

    // Plays clip `a` and starts or stops the walk to match; one step of the cycle.
    void PlayClip(int a);

    static constexpr float kCycleSeconds = 3.5f;

  protected:
    void start() override;

  private:
    furrow::Sequence cycle();
    furrow::PathMover* pathMover() const;
};

} // namespace furrowdale
