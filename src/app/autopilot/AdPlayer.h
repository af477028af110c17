#pragma once
// A full-screen ad over the game, as a player meets it: an interstitial is closed as soon as its
// close button shows, a rewarded video is watched to its end (only then does it pay). Nothing
// else is played while one covers the screen.

#include "app/autopilot/Player.h"

namespace furrow::app {

class AdPlayer final : public Player {
  public:
    bool wants(World& w) override;
    // Ads run on their own clock, paused game or not.
    bool actsWhilePaused() const override { return true; }
    bool playsAfterLevel() const override { return true; }
    void play(World& w, Hands& hands) override;
    std::string describe() const override { return doing_; }

  private:
    std::string doing_ = "waiting for the ad";
};

} // namespace furrow::app
