#pragma once
// Plays the screens between levels as a player comes to a level: waits out the start-up screen,
// presses PLAY on the main menu (after closing a dialog left open), picks the level to play next
// on the map (the highest open one), and on the vehicle selection starts with the vehicle on show
// (taking the recommended one when the screen asks). It reads the screen and taps; the level players take
// over once a level scene runs.

#include "app/autopilot/Player.h"

#include <string>

namespace furrow::app {

class MenuPlayer final : public Player {
  public:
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

    std::string doing_ = "waiting";
    std::string scene_;   // the screen the taps below were made on
    bool tapped_ = false; // the screen's way on was tapped; wait for the next screen
    bool backDown_ = false;
    bool startTapped_ = false; // on the vehicle selection: start pressed, maybe a question follows
};

} // namespace furrow::app
