#pragma once
// Plays on from a cleared level, as a player going through the whole game does: on the clear
// canvas it presses next, or, when the coins now buy a stronger vehicle for the coming level,
// goes by the menu, so that the map and the vehicle selection (MenuPlayer) come next. The last
// level's clear is the end: it leaves that screen alone.

#include "app/autopilot/Player.h"

namespace furrow::app {

class VehicleShop;

class CampaignPlayer final : public Player {
  public:
    explicit CampaignPlayer(const VehicleShop& shop) : shop_(shop) {}
    bool wants(World& w) override;
    bool playsAfterLevel() const override { return true; }
    void play(World& w, Hands& hands) override;
    void reset() override { tapped_ = false; }
    std::string describe() const override { return doing_; }

  private:
    const VehicleShop& shop_;
    std::string doing_ = "waiting for the clear";
    bool tapped_ = false; // the next screen is on its way
};

} // namespace furrow::app
