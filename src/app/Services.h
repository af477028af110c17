#pragma once
// Wires the engine services into a World for one run, and the driver commands that reach them.
// The one place that knows every module; the game layer never installs services itself.

#include <filesystem>
#include <string>
#include <vector>

namespace furrow {
class World;
}

namespace furrow::app {

class Driver;
class Game;

// The names of every generated asset, so scene files can be checked against them.
void registerAssets(World& world);
// Everything a run needs: the scene files under contentDir, motion, and the rest as modules land.
void installServices(World& world, const std::filesystem::path& contentDir);
void addServiceCommands(Driver& driver, Game& game);
// Loads every scene and template under contentDir; the faults, empty when all is well.
std::vector<std::string> checkContentFolder(const std::filesystem::path& contentDir);

} // namespace furrow::app
