#pragma once
// The older drone-only selection screen, with unlock keys of its own ("gadidrone" + index) and
// its own stored choice ("cardrone"). The drone taken here also goes under the key the level
// scenes read, so the level flies it.

#include "game/menus/OlderVehicleSelector.h"

namespace furrowdale {

class CharacterSelector1 : public OlderVehicleSelector {
  public:
    Ref<Object> ScaleFactor; // every copy takes its position, rotation and scale

  protected:
    std::string unlockKey(int vehicle) const override;
    void place(Object& copy) const override;
    void storeChoice() override;
    void beforeCopies() override;
    void leaveForShop() override;
    const char* dialogText() const override;
    void closeDialogAfterStart() override;
    void dialogBanners(bool shown) override;
    void loadingBanners() override;
};

} // namespace furrowdale
