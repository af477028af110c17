#pragma once
// One way the autopilot plays: a kind of level (cultivation, harvest, drone, transport, a
// tutorial) or the menus. Each frame the autopilot asks its players in turn, and the first that
// knows what the screen shows plays that frame through the hands it is given.

#include <string>

namespace furrow {
class World;
}

namespace furrow::app {

class Hands;

class Player {
  public:
    virtual ~Player() = default;
    // What the world shows now is this player's to play.
    virtual bool wants(World& w) = 0;
    // Whether it plays while the game is paused (a prompt waiting to be read); others wait.
    virtual bool actsWhilePaused() const { return false; }
    // Whether it plays on once the level is over (its clear canvas, an ad over it), in a campaign.
    virtual bool playsAfterLevel() const { return false; }
    // One frame of play, through the hands only.
    virtual void play(World& w, Hands& hands) = 0;
    // Forget any plan (the autopilot was switched, or another player took over).
    virtual void reset() {}
    // What it is doing, for the driver's `autopilot` answer ("working the field").
    virtual std::string describe() const = 0;
};

} // namespace furrow::app
