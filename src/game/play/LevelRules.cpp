/*
 * Turns level numbers, scene names and stored values into the choices the level controller acts
 * on: scenes, environments, rates, offers and texts. The functions keep no state; skyIndex alone
 * draws on something passed in, the random generator. Scene names pass through sceneNumberFromName
 * where a number is needed, and nextLevel falls back on sceneNumberOf when that gives none.
 */
#include "game/play/LevelRules.h"

#include "engine/core/Random.h"
#include "game/progress/PrefKeys.h"

#include <charconv>

namespace furrowdale::level {

int sceneRemainder(int level) {
    return level % 10;
}

int sceneNumberOf(int level) {
    int r = sceneRemainder(level);
    return r == 0 ? 10 : r;
}

// The whole name must be a number: "2x" stops before the end, and an empty or overflowing one
// reports an error, so each gives nothing.
std::optional<int> sceneNumberFromName(std::string_view sceneName) {
    int value = 0;
    const char* first = sceneName.data();
    const char* last = first + sceneName.size();
    auto [end, error] = std::from_chars(first, last, value);
    if (sceneName.empty() || error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

// Upper bounds are inclusive: level 10 is still 0, level 11 is 1, and everything above 40 shares
// 4.
int environmentIndex(int level) {
    if (level <= 10) {
        return 0;
    }
    if (level <= 20) {
        return 1;
    }
    if (level <= 30) {
        return 2;
    }
    if (level <= 40) {
        return 3;
    }
    return 4;
}

float progressRate(int level, std::string_view sceneName, float sceneValue) {
    float rate = sceneValue;
    auto scene = sceneNumberFromName(sceneName);
    if (scene && *scene <= 9) {
        if (level <= 10) {
            rate = 2.38f;
        } else if (level <= 20) {
            rate = 2.04f;
        } else if (level <= 30) {
            rate = 1.92f;
        } else if (level <= 40) {
            rate = 1.75f;
        } else {
            rate = 1.61f;
        }
    }
    // Must follow the table, which also matches scene "8": level 18 first gets 2.04, then 0.17.
    if (sceneName == "8") {
        rate = 0.17f;
    }
    return rate;
}

bool ratePromptDue(int level, int rateUsValue) {
    return level % 3 == 0 && rateUsValue != prefs::kRated;
}

int fuelExtraOffers(std::string_view sceneName) {
    if (sceneName == "1") {
        return 60;
    }
    if (sceneName == "2") {
        return 2;
    }
    if (sceneName == "3") {
        return 1;
    }
    return 0;
}

int skyIndex(std::string_view sceneName, furrow::Random& random) {
    return sceneName == "1" ? 0 : random.range(0, kSkyMaterials);
}

NextLevel nextLevel(int level, std::string_view activeScene) {
    NextLevel next;
    next.levelReal = level + 1;
    if (level >= 0 && level <= 9) {
        next.resetsTimeScale = true;
        // The active scene decides here, not the level: level 5 in scene "7" leads to scene "8"
        // with levelReal 6.
        if (auto scene = sceneNumberFromName(activeScene)) {
            next.scene = std::to_string(*scene + 1);
            next.sceneFromActive = true;
            return next;
        }
    } else {
        next.resetsTimeScale = false;
    }
    next.sceneFromActive = false;
    // Level 19 leads to level 20, whose remainder 0 gives scene "10".
    next.scene = std::to_string(sceneNumberOf(level + 1));
    return next;
}

std::string_view menuScene(int otherThanAttach) {
    return otherThanAttach == prefs::kGroundLevel ? "CarSelection" : "LevelSelect";
}

bool skipHidden(int clearValue) {
    return clearValue >= kNoSkipFromClear;
}

std::optional<RespawnTexts> respawnTexts(int reason) {
    if (reason == prefs::kRespawnWrecked) {
        return RespawnTexts{"Repair", "Watch Video Repair Damage"};
    }
    if (reason == prefs::kRespawnOutOfFuel) {
        return RespawnTexts{"Fuel", "Watch Video to Refill fuel"};
    }
    return std::nullopt;
}

} // namespace furrowdale::level
