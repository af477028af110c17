#pragma once
// What the level controller derives from the level number: scene numbers, environments,
// progress rates, where next / skip / menu lead, and the small per-level schedules. Plain
// functions of stored values, so the controller's operations read as the steps they are.

#include <optional>
#include <string>
#include <string_view>

namespace furrow {
class Random;
}

namespace furrowdale::level {

inline constexpr int kEnvironments = 5;
inline constexpr int kVehicleSlots = 6;
inline constexpr int kSkyMaterials = 3;
inline constexpr int kStatusMessages = 4;
// From this "clear" value on the fail canvas offers no skip.
inline constexpr int kNoSkipFromClear = 48;

// Level number mod 10, the way the controller keeps it in `tempval` (0 for levels 10, 20, ...).
int sceneRemainder(int level);
// The scene a level plays in: its remainder, with 0 standing for 10.
int sceneNumberOf(int level);
// A scene name read as a number ("2" -> 2); nothing for names that are not plain integers.
std::optional<int> sceneNumberFromName(std::string_view sceneName);

// Which of the five environments a level uses: one per decade of level numbers.
int environmentIndex(int level);

// Progress percentage points per worked unit. Scenes 1 to 9 use the table by decade, scene "8"
// always 0.17; scene "10" (and any scene whose name is not a number up to 9) keeps `sceneValue`.
float progressRate(int level, std::string_view sceneName, float sceneValue);

// The rate-us prompt is offered on every third level until the player has rated.
bool ratePromptDue(int level, int rateUsValue);

// Extra fuel-out offers after a refill, by scene.
int fuelExtraOffers(std::string_view sceneName);

// Which sky material a scene gets: the first in scene "1", one of the three at random elsewhere.
int skyIndex(std::string_view sceneName, furrow::Random& random);

// Where next level and skip lead from `level` in `activeScene`.
struct NextLevel {
    int levelReal = 0;    // stored under "LevelReal"
    std::string scene;    // loaded
    bool sceneFromActive; // true when counted on from the active scene's number
    bool resetsTimeScale; // true on the branch that sets the time scale to 1 first
};
// Levels 0 to 9 count on from the active scene's number; all others by the level's own rule.
// A scene name that is not a number falls back to the level's rule.
NextLevel nextLevel(int level, std::string_view activeScene);

// Leaving a level: the vehicle selection for ground and direct levels, the level map otherwise.
std::string_view menuScene(int otherThanAttach);

// The skip button is hidden once "clear" reaches kNoSkipFromClear.
bool skipHidden(int clearValue);

// The respawn panel's texts for a reason; nothing for a reason that keeps the panel's own texts.
struct RespawnTexts {
    std::string_view title;
    std::string_view description;
};
std::optional<RespawnTexts> respawnTexts(int reason);

} // namespace furrowdale::level
