#pragma once
// Plays a transport level: the truck follows the road its arrow leads along, waypoint by
// waypoint, to the finish. There is no field and no button; the arrow never waits, so it only
// drives: along the straight from the last waypoint to the one the arrow points at, slowing for
// the bend there and turning into the next straight.

#include "app/autopilot/GroundDriver.h"
#include "app/autopilot/PathFollower.h"
#include "app/autopilot/Player.h"

namespace furrow::app {

class TransportPlayer final : public Player {
  public:
    bool wants(World& w) override;
    void play(World& w, Hands& hands) override;
    void reset() override;
    std::string describe() const override;

  private:
    GroundDriver driver_;
    PathFollower road_;
    int plannedFor_ = -1; // the arrow's waypoint the road was planned towards
    bool following_ = false;
};

// The road from `from` through the bend at `bend` towards `next` (if any): full speed on the
// straight, slow from a little before the bend until a little after it.
Path bendPath(Vec2 from, Vec2 bend, const Vec2* next, float roadSpeed, float bendSpeed);

} // namespace furrow::app
