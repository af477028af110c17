#include "app/Services.h"

#include "app/Driver.h"
#include "app/Game.h"
#include "engine/core/World.h"

namespace furrow::app {

void installServices(World&, Game&) {}

void addServiceCommands(Driver&, Game&) {}

} // namespace furrow::app
