#pragma once
// Plays the screens between levels as a player comes to a level: waits out the start-up screen,
// presses PLAY on the main menu (after closing a dialog left open), picks the level to play next
// on the map (the highest open one), and on the vehicle selection browses to the strongest vehicle
// of the level's kind that it owns or can pay for, unlocks it when it must, and starts (keeping
// its own choice when the screen recommends another). A vehicle selection left open for a level
// other than the one to play (back from a cleared level) goes back to the map. It reads the
// screen and taps; the level players take over once a level scene runs.

#include "app/autopilot/Player.h"
#include "app/autopilot/VehicleShop.h"

#include <string>

namespace furrow::app {

class MenuPlayer final : public Player {
  public:
    // What it learns of the prices is kept in `shop`, which the autopilot shares.
    explicit MenuPlayer(VehicleShop& shop) : shop_(shop) {}
    bool wants(World& w) override;
    void play(World& w, Hands& hands) override;
    void reset() override;
    std::string describe() const override { return doing_; }

  private:
    void playMenu(World& w, Hands& hands);
    void playMap(World& w, Hands& hands);
    void playVehicleSelection(World& w, Hands& hands);
    // A press of the back key over two frames: down in this one, up in the next.
    void pressBack(Hands& hands);

    // The level the map offers next: the highest open one.
    static int levelToPlay(World& w);

    VehicleShop& shop_;
    std::string doing_ = "waiting";
    std::string scene_;   // the screen the taps below were made on
    bool tapped_ = false; // the screen's way on was tapped; wait for the next screen
    bool backDown_ = false;
    bool startTapped_ = false; // on the vehicle selection: start pressed, maybe a question follows
};

} // namespace furrow::app
