#pragma once
// The older selection screen with tractors (0 to 5) and drones (6 to 11) in one ring, unlocked
// under the same keys as the current screen. On a drone level it works in drone indices
// throughout, so the drone it stores is always 0 to 5.

#include "game/menus/OlderVehicleSelector.h"

namespace furrowdale {

class CharacterSelector : public OlderVehicleSelector {
  public:
    Ref<Object> BlackScreen; // shown while the screen leaves for the main menu
    bool IsItDrone = false;

    void ShowRewardedVideoBothNetworks();

  protected:
    void awake() override;
    std::string unlockKey(int vehicle) const override;
    void place(Object& copy) const override;
    int recommended() const override;
    void storeChoice() override;
    void afterBrowse() override;
    void leaveForShop() override;
    const char* dialogText() const override;
    void dialogBanners(bool shown) override;

  private:
    void setStartUsable(bool usable) const;
};

} // namespace furrowdale
