#include "app/Services.h"

#include "app/Driver.h"
#include "app/Game.h"
#include "engine/anim/Motion.h"
#include "engine/core/World.h"
#include "engine/scene/ContentCheck.h"
#include "engine/scene/SceneFileSource.h"

namespace furrow::app {

void registerAssets(World&) {}

void installServices(World& world, const std::filesystem::path& contentDir) {
    registerAssets(world);
    world.setSceneSource(std::make_shared<SceneFileSource>(contentDir));
    installMotion(world);
}

void addServiceCommands(Driver&, Game&) {}

std::vector<std::string> checkContentFolder(const std::filesystem::path& contentDir) {
    World scratch;
    scratch.log().setEcho(false);
    installServices(scratch, contentDir);
    return checkContent(contentDir, scratch);
}

} // namespace furrow::app
