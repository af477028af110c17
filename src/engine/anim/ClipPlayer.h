#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BoundProperty.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace furrow {

class Object;

// Plays one clip on an object tree: writes its curves and calls its events as clip time passes.
// Shared by Animator and Animation.
class ClipPlayer {
  public:
    // From the beginning. Curve paths start at `root`, event paths at `eventRoot` (null: root).
    // Properties are bound on the first advance, once the whole tree exists.
    void start(std::shared_ptr<const AnimationClip> clip, Object& root, Object* eventRoot);
    void stop();

    const AnimationClip* clip() const { return clip_.get(); }
    double time() const { return time_; }
    // A clip that does not loop is finished once it reached its end.
    bool finished() const { return finished_; }
    bool playing() const { return clip_ && !finished_; }

    // Moves on by `dt` seconds of clip time. On the frame it was started it stays at 0, where it
    // writes the first pose and calls the events at 0.
    void advance(float dt);

  private:
    void bind(Object& root);
    void applyPose(const AnimationClip& clip);
    // Events in (from, to], or [from, to] when `inclusive`; false when an event stopped or
    // restarted this player.
    bool fireEvents(const AnimationClip& clip, double from, double to, bool inclusive);
    void report(std::size_t event, const std::string& why);

    std::shared_ptr<const AnimationClip> clip_;
    Ref<Object> root_;
    Ref<Object> eventRoot_;
    bool ownEventRoot_ = false;
    std::vector<std::unique_ptr<BoundProperty>> bound_; // per curve; null where it did not bind
    bool isBound_ = false;
    std::vector<bool> reported_; // per event: its fault is already in the log
    double time_ = 0;
    long startFrame_ = -1;
    bool atStart_ = false;
    bool finished_ = false;
    std::uint64_t generation_ = 0;
};

} // namespace furrow
