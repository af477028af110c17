/*
 * Adapts the older selector to a ring of drones alone, so an index needs no offset. The stored
 * choice is checked against the displays before the copies are made, and place then gives each
 * copy the pose of ScaleFactor. Taking a drone writes the screen's own key and, within range, the
 * key for the levels.
 */
#include "game/menus/CharacterSelector1.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/menus/SelectorParts.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/SceneNames.h"

namespace furrowdale {

using namespace selector;

FURROW_TYPE(CharacterSelector1) {
    t.base<OlderVehicleSelector>();
    t.field("ScaleFactor", &CharacterSelector1::ScaleFactor);
}

std::string CharacterSelector1::unlockKey(int vehicle) const {
    return prefs::gadidroneKey(vehicle);
}

void CharacterSelector1::place(Object& copy) const {
    // Without a ScaleFactor object the copy keeps the pose it already has.
    if (!ScaleFactor) {
        return;
    }
    const furrow::Transform& pose = ScaleFactor->transform();
    copy.transform().setPosition(pose.position());
    copy.transform().setRotation(pose.rotation());
    copy.transform().setLocalScale(pose.localScale());
}

void CharacterSelector1::beforeCopies() {
    // The screen opens on the drone taken last time.
    const int last = world().store().get(prefs::cardrone);
    // The sign is tested before the cast, since -1 as a size would be huge. With four displays a
    // stored 3 is kept, while 4 falls back to 0.
    if (last >= 0 && static_cast<std::size_t>(last) < characters.size()) {
        index = last;
    } else {
        world().log().line("CharacterSelector1: stored cardrone " + std::to_string(last) +
                           " is not a drone of this screen; showing drone 0");
        index = 0;
    }
}

void CharacterSelector1::storeChoice() {
    auto& store = world().store();
    // This key takes the index unconditionally, because beforeCopies checks it on the way back in;
    // droneindex gets no such check here, so it is limited below.
    store.set(prefs::cardrone, index);
    if (index >= 0 && index < kTractors) {
        store.set(prefs::droneindex, index);
    } else {
        world().log().line("CharacterSelector1: drone " + std::to_string(index) +
                           " is not one the levels fly; droneindex left as it was");
    }
}

void CharacterSelector1::leaveForShop() {
    world().loadScene(std::string(scenes::MainMenu));
}

const char* CharacterSelector1::dialogText() const {
    return "You already Purchased Recomended Drone for this level.Do you want to use it?";
}

void CharacterSelector1::closeDialogAfterStart() {
    // The close runs 0.4 seconds later and is found by name, so the string must match the
    // operation's name exactly.
    invoke("TractorRecomandationClose", 0.4f);
}

// The flag is ignored: the top banner is hidden whether the dialog opens or closes.
void CharacterSelector1::dialogBanners(bool) {
    if (AdsManager* ad = ads()) {
        ad->Onbannerhidetop();
    }
}

void CharacterSelector1::loadingBanners() {
    if (AdsManager* ad = ads()) {
        ad->OnShowBannerTop();
        ad->Onloadinggame();
    }
}

} // namespace furrowdale
