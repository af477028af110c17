#pragma once

#include "engine/anim/Animated.h"
#include "engine/anim/AnimationClipRef.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ResetOnCopy.h"

#include <string>
#include <vector>

namespace furrow {

// A simple player: a list of clips, one of them current (`clip`, empty: the first). With
// `playAutomatically` the current clip starts whenever the component becomes enabled; disabling
// stops it. Events go to the object's own components.
class Animation final : public Animated {
  public:
    std::vector<AnimationClipRef> clips;
    std::string clip;
    bool playAutomatically = true;

    // Makes a clip current without playing it; false (and reported) for an unknown name.
    bool setCurrent(const std::string& name);
    const std::string& current() const;
    // The current clip from its beginning.
    void play();
    // Makes the clip current and plays it.
    void playClip(const std::string& name);
    void stop();
    // True from play() until a clip that does not loop reaches its end, or stop().
    bool isPlaying() const { return run_->player.playing(); }

    Stage stage() const override { return Stage::Animate; }

  protected:
    void advance(float dt) override { run_->player.advance(dt); }
    void becameLive() override;
    void stoppedLive() override { stop(); }

  private:
    const AnimationClipRef* find(const std::string& name) const;
    struct Runtime {
        ClipPlayer player;
    };
    ResetOnCopy<Runtime> run_;
};

} // namespace furrow
