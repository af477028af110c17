/*
 * Builds event names by plain joining; arguments are not checked, so any index yields a name.
 */
#include "game/services/AnalyticsEvents.h"

namespace furrowdale::events {

std::string levelNumberClicked(const std::string& buttonName) {
    return "B_002_LevelNumberClicked" + buttonName;
}

std::string tractorPurchased(int vehicleIndex) {
    return "C_003_TractorNumber" + std::to_string(vehicleIndex) + "Purchased";
}

std::string dronePurchased(int vehicleIndex) {
    // Index 6 gives C_003_DroneNumber0Purchased.
    return "C_003_DroneNumber" + std::to_string(vehicleIndex - 6) + "Purchased";
}

std::string levelStart(int level) {
    return "D_004_LevelNumber" + std::to_string(level) + "Start";
}

std::string levelComplete(int level) {
    return "D_004_LevelNumber" + std::to_string(level) + "Complete";
}

std::string levelFail(int level) {
    // The word Fail precedes the number, unlike the start and complete names: level 3 gives
    // D_004_FailLevelNumber3.
    return "D_004_FailLevelNumber" + std::to_string(level);
}

} // namespace furrowdale::events
