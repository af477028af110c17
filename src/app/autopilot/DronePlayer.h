#pragma once
// Plays a drone level with the drone's own controls: the throttle slider for height (climb, hover,
// descend), the yaw and forward/back inputs for where it goes, the spray button when the spray is
// off over the field. It takes off, climbs to a height clear of the power lines and below the
// birds, sweeps the field in lanes (FieldSweep, planned over the pieces still to spray) and then
// flies where the arrow points, to the finish.

#include "app/autopilot/PathFollower.h"
#include "app/autopilot/Player.h"

namespace furrowdale {
class HeliController;
}

namespace furrow::app {

class DronePlayer final : public Player {
  public:
    enum class Phase { TakeOff, Field, ToArrow, Hover };

    // Flying height: above the wires (about 6 m), inside the pieces' zones (10 m), under the
    // birds (from about 10.5 m).
    static constexpr float kCruiseHeight = 8.0f;

    bool wants(World& w) override;
    void play(World& w, Hands& hands) override;
    void reset() override;
    std::string describe() const override;
    Phase phase() const { return phase_; }
    // Takes off or keeps the cruise height with the throttle slider alone, leaving the other
    // controls to the caller (the drone tutorial's lessons); false when no drone is flown.
    static bool holdCruiseHeight(World& w, Hands& hands);

  private:
    static void holdHeight(Hands& hands, furrowdale::HeliController& heli, float height);
    // Heads for a point on the ground plane at `speed` m/s: turns to face it, then tilts forward,
    // and tilts back to brake.
    void flyTowards(Hands& hands, furrowdale::HeliController& heli, Vec2 aim, float speed);
    void planField(World& w, furrowdale::HeliController& heli);

    Phase phase_ = Phase::TakeOff;
    PathFollower field_;
    bool fieldPlanned_ = false;
};

} // namespace furrow::app
