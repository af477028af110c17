/*
 * Switches menu objects on and off, steps an index round a ring, adds up coins and starts the
 * loading of a level scene. The helpers keep no state of their own: unlocks and level choice are
 * read from the store at each call. showLoading raises the panel that openLevelScene takes down
 * again when levelSceneToLoad finds no scene to load.
 */
#include "game/menus/SelectorParts.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/IntStore.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/progress/LevelCatalogue.h"
#include "game/progress/PrefKeys.h"

#include <algorithm>
#include <limits>

namespace furrowdale::selector {

void setActive(const furrow::Ref<furrow::Object>& object, bool active) {
    if (object) {
        object->setActive(active);
    }
}

void showOnly(const std::vector<furrow::Ref<furrow::Object>>& list, int index) {
    for (const auto& o : list) {
        setActive(o, false);
    }
    // An index of -1 or one past the end leaves the whole list hidden. The sign is tested before
    // the cast, because a negative int would become a huge size_t.
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) {
        setActive(list[static_cast<std::size_t>(index)], true);
    }
}

void playClick(const furrow::Ref<furrow::AudioSource>& source) {
    if (source) {
        source->play();
    }
}

int stepRound(int index, int step, int length) {
    if (length <= 0) {
        return 0;
    }
    // This is a jump to the far end, not a modulo: with length 6, 5 + 1 gives 0 and 0 - 1 gives 5.
    int next = index + step;
    if (next >= length) {
        next = 0;
    } else if (next < 0) {
        next = length - 1;
    }
    return next;
}

bool isDroneIndex(int vehicle) {
    return vehicle >= kFirstDrone;
}

bool unlocked(const furrow::IntStore& store, int vehicle) {
    return store.get(prefs::gadiKey(vehicle)) == prefs::kUnlocked;
}

std::int32_t addCoins(std::int32_t balance, std::int64_t amount) {
    // Added in 64 bits so the sum can pass the 32-bit limit before it is clamped: 2147483600 + 250
    // is 2147483850 and comes back as 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::string levelSceneToLoad(furrow::World& world, const std::string& who) {
    const auto& store = world.store();
    const int scene = store.get(prefs::LevelScene);
    // A stored 7 returns "7" at once; 0 or 11 falls through to LevelReal.
    if (scene >= 1 && scene <= 10) {
        return std::to_string(scene);
    }
    const int level = store.get(prefs::LevelReal);
    if (level >= 1 && level <= kLevelCount) {
        world.log().line(who + ": stored LevelScene " + std::to_string(scene) +
                         " is no level scene; loading the scene of level " + std::to_string(level));
        return sceneNameOfLevel(level);
    }
    world.log().line(who + ": stored LevelScene " + std::to_string(scene) + " and LevelReal " +
                     std::to_string(level) + " name no level; staying here");
    // The empty name is the signal on which openLevelScene closes the loading panel instead of
    // loading.
    return {};
}

void showLoading(furrow::World& world, const furrow::Ref<furrow::AudioSource>& click,
                 const furrow::Ref<furrow::Object>& loadingPanel) {
    AdsManager* ads = AdsManager::instance(world);
    if (ads) {
        ads->OnShowBannerRectanagleLeft();
    }
    playClick(click);
    setActive(loadingPanel, true);
    if (ads) {
        ads->OnHomeButton();
    }
}

void openLevelScene(furrow::World& world, const std::string& who,
                    const furrow::Ref<furrow::Object>& loadingPanel) {
    const std::string scene = levelSceneToLoad(world, who);
    if (scene.empty()) {
        setActive(loadingPanel, false);
        return;
    }
    world.loadSceneAsync(scene);
}

} // namespace furrowdale::selector
