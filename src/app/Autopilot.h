#pragma once
// The autopilot: plays a cultivation level the way a player does. Every frame, before the input
// state settles, it looks at the world (the player vehicle, the guidance arrow, the field pieces
// still to work, which on-screen buttons are offered) and acts only through the player's own
// means: it holds and lets go of the gas and brake pedals, turns the steering axis and taps the
// attach and detach buttons through the event system. It never calls the game's operations.
//
// It drives towards the arrow's target, stops where the level offers a button and taps it, and
// once the implement is on works the field in lanes (FieldSweep) until the field is done. It
// lives here, beside the driver, because it is a tool for demos and tests, not part of the game.

#include "app/PathFollower.h"
#include "engine/core/WorldSystem.h"

#include <functional>
#include <string>

namespace furrow {
class Object;
class Vehicle;
class World;
} // namespace furrow

namespace furrow::app {

class Driver;

class Autopilot final : public WorldSystem {
  public:
    // Before InputState (100) settles the frame's presses.
    static constexpr int kSystemOrder = 90;
    // The input holder's token, so the autopilot's holds never mix with the driver's.
    static constexpr const char* kToken = "autopilot";

    enum class Phase { Waiting, FollowArrow, Field, Stopping, Finished };

    explicit Autopilot(World& world);
    // Installs it once per World (off); later calls return it.
    static Autopilot& install(World& world);
    static Autopilot* find(World& world);

    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    Phase phase() const { return phase_; }
    std::string describe() const;
    // The level is over (cleared or failed) and the autopilot has let go of everything.
    bool finished() const { return phase_ == Phase::Finished; }

    // Each input the autopilot gives, as the line an input script replays ("hold throttle",
    // "steer 0.25", "click LevelUI/MainCanvas/AttachButton"); frame numbers are the caller's.
    std::function<void(long frame, const std::string& action)> onAction;

    void input(World& world) override;

  private:
    struct Pedals {
        bool throttle = false;
        bool brake = false;
        float steer = 0;
    };
    void drive(World& world, Vehicle& vehicle, Vec2 aim, float speed, bool reverse);
    void stop(World& world, Vehicle& vehicle);
    void apply(World& world, const Pedals& want);
    void letGo(World& world);
    void tap(World& world, Object& button);
    void planField(World& world, Vehicle& vehicle);

    World& world_;
    bool enabled_ = false;
    Phase phase_ = Phase::Waiting;
    PathFollower field_;
    bool fieldPlanned_ = false;
    Pedals held_;
    // Getting unstuck: how long it has crawled while it wanted to go, and the backing-up left.
    float stuckFor_ = 0;
    float reverseFor_ = 0;
    float reverseSteer_ = 0;
};

// Driver command `autopilot on|off` (and `autopilot` alone for its state).
void addAutopilotCommands(Driver& driver, World& world);

} // namespace furrow::app
