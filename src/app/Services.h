#pragma once
// Wires the engine services into a World for one run, and the driver commands that reach them.
// The one place that knows every module; the game layer never installs services itself.

namespace furrow {
class World;
}

namespace furrow::app {

class Driver;
class Game;

void installServices(World& world, Game& game);
void addServiceCommands(Driver& driver, Game& game);

} // namespace furrow::app
