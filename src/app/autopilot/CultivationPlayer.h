#pragma once
// Plays a cultivation level: drives towards the arrow's target, stops where the level offers the
// attach or detach button and taps it, and once the implement is on works the field in lanes
// (FieldSweep) until the field is done.

#include "app/autopilot/GroundDriver.h"
#include "app/autopilot/PathFollower.h"
#include "app/autopilot/Player.h"

namespace furrow::app {

class CultivationPlayer final : public Player {
  public:
    enum class Phase { Waiting, FollowArrow, Field, Stopping };

    bool wants(World& w) override;
    void play(World& w, Hands& hands) override;
    void reset() override;
    std::string describe() const override;
    Phase phase() const { return phase_; }

  private:
    void planField(World& w, Vehicle& vehicle);

    GroundDriver driver_;
    Phase phase_ = Phase::Waiting;
    PathFollower field_;
    bool fieldPlanned_ = false;
};

} // namespace furrow::app
