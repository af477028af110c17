#pragma once

// Every key the game keeps in the store, and the values that mean something. Code outside this
// file names keys only through these constants, so a key is spelt once and files written by
// earlier runs keep being read. A key never written reads 0 unless its comment says otherwise.

#include <cstdint>
#include <string>
#include <string_view>

namespace furrowdale::prefs {

// --- Progress -------------------------------------------------------------------------------

// Level number 1 to 50 of the level being played (chosen on the map, or reached with next or
// skip). Absent 0.
inline constexpr std::string_view LevelReal = "LevelReal";
// Scene number 1 to 10 the level plays in. Absent 0.
inline constexpr std::string_view LevelScene = "LevelScene";
// Level kind: kGroundLevel or kDroneLevel. Absent 0.
inline constexpr std::string_view OtherThanAttach = "OtherThanAttach";
// Highest level open on the map; grows by one when that very level is cleared or skipped, and
// holds 51 once level 50 is cleared. Absent 0: the level map stores 1 when it finds it absent.
inline constexpr std::string_view clear = "clear";
// Coin balance. Absent 0.
inline constexpr std::string_view coins = "coins";

// --- Vehicles -------------------------------------------------------------------------------

// "gadi" + i: vehicle i of the selection screen (0-5 tractors, 6 and up drones) is unlocked
// when it holds kUnlocked. Absent 0: locked.
inline constexpr std::string_view gadiPrefix = "gadi";
// Index 0 to 5 of the tractor chosen for the coming ground level. Absent 0.
inline constexpr std::string_view car = "car";
// Index 0 to 5 of the drone chosen for the coming drone level. Absent 0.
inline constexpr std::string_view droneindex = "droneindex";
// The vehicle chosen in the older selector. Absent 0.
inline constexpr std::string_view cardrone = "cardrone";
// "gadidrone" + i: unlock flags of the older selector (kUnlocked). Absent 0.
inline constexpr std::string_view gadidronePrefix = "gadidrone";

// --- Settings -------------------------------------------------------------------------------

// Sound effects: kSoundOn or kSoundOff; other values change nothing. Absent: readers that
// check the sound state store kSoundOn first.
inline constexpr std::string_view Sound = "Sound";
// Background music: kMusicOn or kMusicOff. Absent: readers store kMusicOn when they start.
inline constexpr std::string_view MusicOnOff = "MusicOnOff";
// kRated once the player opened the store page from a rate prompt. Absent 0: not yet.
inline constexpr std::string_view Rate_us = "Rate_us";
// kToShopOpen: the main menu opens its shop on arrival; kToShopNothing: it does not. Absent 0.
inline constexpr std::string_view toshop = "toshop";

// --- Tutorials ------------------------------------------------------------------------------

// Ground tutorial: 0 not yet done (it runs), greater than 0 done. Absent 0.
inline constexpr std::string_view TutorialPref = "TutorialPref";
// 3 once the ground tutorial first handed the level over to driving; nothing reads it. Absent 0.
inline constexpr std::string_view WatchTutorialAgain = "WatchTutorialAgain";
// Drone tutorial: 0 not yet done (it runs), greater than 0 done. Absent 0.
inline constexpr std::string_view TutorialPrefdRONE = "TutorialPrefdRONE";

// --- During a level -------------------------------------------------------------------------

// Why the respawn panel is open: kRespawnNone, kRespawnWrecked or kRespawnOutOfFuel.
// Absent 0, which acts as no reason.
inline constexpr std::string_view RespawnPref = "RespawnPref";
// "level" + i: star value of entry i of a star display, 1 to 4 (value v shows sprite v - 1).
// Absent 0: no sprite set.
inline constexpr std::string_view levelStarPrefix = "level";

// --- Values ---------------------------------------------------------------------------------

inline constexpr std::int32_t kUnlocked = 2;

inline constexpr std::int32_t kSoundOn = 2;
inline constexpr std::int32_t kSoundOff = 3;

inline constexpr std::int32_t kMusicOn = 1;
inline constexpr std::int32_t kMusicOff = 2;

inline constexpr std::int32_t kRated = 2;

inline constexpr std::int32_t kToShopOpen = 2;
inline constexpr std::int32_t kToShopNothing = 1;

inline constexpr std::int32_t kRespawnNone = 50;
inline constexpr std::int32_t kRespawnWrecked = 2;
inline constexpr std::int32_t kRespawnOutOfFuel = 5;

inline constexpr std::int32_t kGroundLevel = 2;
inline constexpr std::int32_t kDroneLevel = 1;

// TutorialPref as every level scene from "2" on leaves it: the ground tutorial counts as done.
inline constexpr std::int32_t kTutorialDoneInLaterScenes = 4;

// --- Composed keys: prefix + index in decimal, no leading zeros, no separator ----------------

inline std::string composedKey(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}
inline std::string gadiKey(int vehicle) {
    return composedKey(gadiPrefix, vehicle);
}
inline std::string levelStarKey(int entry) {
    return composedKey(levelStarPrefix, entry);
}
inline std::string gadidroneKey(int vehicle) {
    return composedKey(gadidronePrefix, vehicle);
}

} // namespace furrowdale::prefs
