#pragma once
// The names of the analytics events the game logs: fixed words joined to decimal numbers or a
// button's name, without separators. Events carry no parameters.

#include <string>

namespace furrowdale::events {

inline constexpr const char* kRewardVideo = "A_001_RewardVideo";
inline constexpr const char* kShopVisit = "A_001_ShopVisit";
inline constexpr const char* kSetting = "A_001_Setting";
inline constexpr const char* kRateUs = "A_001_RateUs";
inline constexpr const char* kExit = "A_001_Exit";

// The level map's button object name, not its level argument: button "7" gives
// B_002_LevelNumberClicked7.
std::string levelNumberClicked(const std::string& buttonName);
// A tractor by its vehicle index (0 to 5).
std::string tractorPurchased(int vehicleIndex);
// A drone by its vehicle index (6 to 11); the name carries the drone number, index - 6.
std::string dronePurchased(int vehicleIndex);
std::string levelStart(int level);
std::string levelComplete(int level);
std::string levelFail(int level);

} // namespace furrowdale::events
