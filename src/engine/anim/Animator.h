#pragma once

#include "engine/anim/Animated.h"
#include "engine/anim/AnimationClipRef.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ResetOnCopy.h"

#include <string>
#include <vector>

namespace furrow {

// Plays one state at a time; each clip of `clips` is a state of the clip's name. It starts in
// `state` (empty: the first clip) whenever it becomes enabled, so re-enabling restarts from the
// beginning. `speed` scales clip time; 0 (or less) holds the pose and calls no events.
//
// Events call registered operations by name on the components of `eventTarget`, or of the
// animator's own object when no target is set.
class Animator final : public Animated {
  public:
    std::vector<AnimationClipRef> clips;
    std::string state;
    float speed = 1.0f;
    Ref<Object> eventTarget;

    // From the beginning of the state; an unknown name is reported and the current state goes on.
    void play(const std::string& stateName);
    // The clip set is replaced at run time by another one (an override): the current state, or
    // the first one when the new set has no state of that name, starts from its beginning.
    void setClips(std::vector<AnimationClipRef> replacement);
    void setSpeed(float s) { speed = s; }

    // Empty when no state plays.
    const std::string& currentState() const { return run_->current; }
    double stateTime() const { return run_->player.time(); }
    bool hasState(const std::string& stateName) const;

    Stage stage() const override { return Stage::Animate; }

  protected:
    void advance(float dt) override;
    void becameLive() override;
    void stoppedLive() override;

  private:
    struct Runtime {
        ClipPlayer player;
        std::string current;
    };
    bool startState(const std::string& stateName);
    ResetOnCopy<Runtime> run_;
};

} // namespace furrow
