#pragma once
// Plays a harvest level: cuts the corn in lanes a header width apart (FieldSweep) until the
// harvest is done, drives up alongside the truck until the spout is over it, stops and taps the
// drop button, stands while the grain pours, and drives to the finish.

#include "app/autopilot/GroundDriver.h"
#include "app/autopilot/PathFollower.h"
#include "app/autopilot/Player.h"

namespace furrowdale {
class HarvesterTest;
}

namespace furrow::app {

class HarvestPlayer final : public Player {
  public:
    enum class Phase { Cutting, ToTruck, Dropping, ToFinish };

    bool wants(World& w) override;
    void play(World& w, Hands& hands) override;
    void reset() override;
    std::string describe() const override;
    Phase phase() const { return phase_; }

  private:
    void planCut(World& w, Vehicle& vehicle, const furrowdale::HarvesterTest& harvest);
    void planTruck(World& w, Vehicle& vehicle);
    void follow(World& w, Hands& hands, Vehicle& vehicle, float lookahead);

    GroundDriver driver_;
    PathFollower path_;
    Phase phase_ = Phase::Cutting;
    bool planned_ = false;
    int cutPlans_ = 0;
};

} // namespace furrow::app
