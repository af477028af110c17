/*
 * Fills the star value of each image slot in the store, then picks each image's sprite from what
 * the store returns. start writes first and calls CheckStar last, since the display reads only
 * stored values; CheckStar is also registered as an operation and can run alone to refresh the
 * images.
 */
#include "game/play/StartsLogicSimple.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/progress/PrefKeys.h"

namespace furrowdale {

FURROW_TYPE(StartsLogicSimple) {
    t.field("allImages", &StartsLogicSimple::allImages);
    t.field("star", &StartsLogicSimple::star);
    t.op("CheckStar", &StartsLogicSimple::CheckStar);
    // Four sprites, because CheckStar accepts the values 1 to 4.
    t.check([](const StartsLogicSimple& s, furrow::DataFaults& faults) {
        if (s.star.size() < 4) {
            faults.fault("star", "needs at least 4 sprites, has " + std::to_string(s.star.size()));
        }
    });
}

void StartsLogicSimple::start() {
    auto& prefs = world().store();
    for (std::size_t i = 0; i < allImages.size(); ++i) {
        const int slot = static_cast<int>(i);
        const auto key = prefs::levelStarKey(slot);
        prefs.set(key, slot % 2 == 0 ? 3 : 1);
        world().log().line("value of level " + std::to_string(slot) + "  " + std::to_string(prefs.get(key)));
    }
    CheckStar();
}

void StartsLogicSimple::CheckStar() {
    auto& prefs = world().store();
    for (std::size_t i = 0; i < allImages.size(); ++i) {
        const int value = prefs.get(prefs::levelStarKey(static_cast<int>(i)));
        // Any other value, or an empty image slot, leaves the picture as it was.
        if (value < 1 || value > 4 || !allImages[i]) {
            continue;
        }
        const auto sprite = static_cast<std::size_t>(value - 1);
        if (sprite < star.size()) {
            allImages[i]->sprite = star[sprite];
        }
    }
}

} // namespace furrowdale
