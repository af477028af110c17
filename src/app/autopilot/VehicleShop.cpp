/*
 * Chooses a vehicle by scanning one kind's block of ring indices from the top down, weighing the
 * learned prices against the coins in the store; unlockDue then asks whether that choice is still
 * locked.
 */
#include "app/autopilot/VehicleShop.h"

#include "engine/core/IntStore.h"
#include "game/menus/SelectorParts.h"
#include "game/progress/PrefKeys.h"

namespace furrow::app {

namespace selector = furrowdale::selector;
namespace prefs = furrowdale::prefs;

int VehicleShop::price(int vehicle) const {
    return vehicle >= 0 && static_cast<std::size_t>(vehicle) < prices_.size()
               ? prices_[static_cast<std::size_t>(vehicle)]
               : -1;
}

int VehicleShop::pick(const IntStore& store, bool drone) const {
    const int first = drone ? selector::kFirstDrone : 0;
    const int last = first + selector::kTractors - 1;
    const int coins = store.get(prefs::coins);
    // The first index is the fallback and is not scanned: with six to a kind, tractors are tried
    // from 5 down to 1.
    for (int v = last; v > first; --v) {
        const int p = price(v);
        // An unknown price is -1, so a locked vehicle whose price was not learned is passed over,
        // not taken as free.
        if (selector::unlocked(store, v) || (p >= 0 && p <= coins)) {
            return v;
        }
    }
    return first; // the first of each kind is always open
}

bool VehicleShop::unlockDue(const IntStore& store, bool drone) const {
    const int v = pick(store, drone);
    return v != (drone ? selector::kFirstDrone : 0) && !selector::unlocked(store, v);
}

} // namespace furrow::app
