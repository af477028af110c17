#pragma once

#include "engine/core/Component.h"

namespace furrow {

class MotionSystem;

// Base of the components that move in the animate phase (path movers, animators, particle
// systems, trails). While active and enabled they are advanced once a frame by the World's
// MotionSystem, in stages, with scaled time.
class Animated : public Component {
  public:
    // Movers first, so animators and effects see where things went this frame.
    enum class Stage { Move = 0, Animate = 1, Effects = 2 };
    static constexpr int kStages = 3;

    virtual Stage stage() const = 0;

  protected:
    // Called on the frame the component became live with dt 0, then every frame with the
    // frame's scaled time.
    virtual void advance(float dt) = 0;
    virtual void becameLive() {}
    virtual void stoppedLive() {}

  private:
    friend class MotionSystem;
    void onEnable() final;
    void onDisable() final;
};

} // namespace furrow
