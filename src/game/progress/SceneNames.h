#pragma once
// The names of the screens that code loads. Level scenes are named by their number
// (LevelCatalogue.h).

#include <string_view>

namespace furrowdale::scenes {

// The first scene of the game: the start-up screen.
inline constexpr std::string_view startup = "startup";
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view LevelSelect = "LevelSelect";
inline constexpr std::string_view CarSelection = "CarSelection";
// Where the older level buttons lead; the game has no such scene.
inline constexpr std::string_view garage = "garage";

} // namespace furrowdale::scenes
