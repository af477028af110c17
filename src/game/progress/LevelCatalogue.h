#pragma once
// The fifty levels: which scene each plays in and what kind it is.

#include <string>

namespace furrowdale {

inline constexpr int kLevelCount = 50;

// Level n plays in scene ((n - 1) mod 10) + 1: levels 1, 11, ... 41 in "1", 10, 20, ... 50 in "10".
constexpr int sceneOfLevel(int level) {
    return (level - 1) % 10 + 1;
}
inline std::string sceneNameOfLevel(int level) {
    return std::to_string(sceneOfLevel(level));
}

// Flown with a drone: n mod 10 is 4, 7 or 9.
constexpr bool isDroneLevel(int level) {
    int r = level % 10;
    return r == 4 || r == 7 || r == 9;
}
// Played without a vehicle choice: n mod 10 is 8 or 0.
constexpr bool isDirectLevel(int level) {
    int r = level % 10;
    return r == 8 || r == 0;
}
constexpr bool isGroundLevel(int level) {
    return !isDroneLevel(level) && !isDirectLevel(level);
}

} // namespace furrowdale
