#pragma once
// A player with no plan, for soak runs: every frame it may tap any control the screen offers
// (buttons, toggles, sliders, hold buttons), hold or let go of a driving input, or lose and regain
// the window's focus. It acts only through the player's own means, like the autopilot. With one
// seed it repeats its run exactly, so a crash it finds can be played again.

#include "engine/core/Random.h"
#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <string>

namespace furrow {
class World;
} // namespace furrow

namespace furrow::app {

class RandomPlayer final : public WorldSystem {
  public:
    // Before InputState (100) settles the frame's presses.
    static constexpr int kSystemOrder = 90;
    static constexpr const char* kToken = "random";

    RandomPlayer(World& world, std::uint32_t seed);
    static RandomPlayer& install(World& world, std::uint32_t seed);

    void input(World& world) override;

    long taps() const { return taps_; }
    long inputChanges() const { return inputChanges_; }
    long focusLosses() const { return focusLosses_; }
    std::string describe() const;

  private:
    void tapSomething(World& world);
    void toggleInput(World& world);

    Random random_; // its own, so the game's random numbers stay as a seeded run has them
    long taps_ = 0;
    long inputChanges_ = 0;
    long focusLosses_ = 0;
    int unfocusedFrames_ = 0;
};

} // namespace furrow::app
