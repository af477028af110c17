#include "app/Game.h"

#include "app/Driver.h"
#include "app/Services.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/SqliteStore.h"
#include "game/progress/LevelCatalogue.h"
#include "game/progress/PrefKeys.h"

#include <cmath>
#include <iostream>

namespace furrow::app {

Game::Game(const Options& options) : options_(options), world_(std::make_unique<World>()) {
    World& w = *world_;
    if (options_.seed) {
        w.random().seed(*options_.seed);
    }
    w.setStore(
        std::make_unique<SqliteStore>(prefsFile(dataDirectory(options_.dataDir.value_or(""))), w.log()));
    installServices(w, contentDir());
    if (options_.level) {
        // As the level map would leave it for this level.
        int n = *options_.level;
        w.store().set(furrowdale::prefs::LevelReal, n);
        w.store().set(furrowdale::prefs::LevelScene, furrowdale::sceneOfLevel(n));
        w.store().set(furrowdale::prefs::OtherThanAttach, furrowdale::isDroneLevel(n)
                                                              ? furrowdale::prefs::kDroneLevel
                                                              : furrowdale::prefs::kGroundLevel);
    }
    std::string scene = firstScene();
    started_ = w.loadScene(scene);
    if (started_) {
        w.frame(0); // the switch happens at the end of a frame
    }
}

Game::~Game() = default;

std::filesystem::path Game::defaultContentDir() {
    return std::filesystem::path(FURROW_SOURCE_DIR) / "content";
}

std::filesystem::path Game::contentDir() const {
    return options_.contentDir ? std::filesystem::path(*options_.contentDir) : defaultContentDir();
}

std::string Game::firstScene() const {
    return options_.scene.value_or("startup");
}

void Game::runHeadless() {
    long frames = 1;
    if (options_.frames) {
        frames = *options_.frames;
    } else if (options_.seconds) {
        frames = static_cast<long>(std::ceil(*options_.seconds / options_.frameTime - 1e-4));
    }
    world_->step(static_cast<int>(frames), options_.frameTime);
}

void Game::runDriver(std::istream& in, std::ostream& out) {
    Driver driver(*world_, options_.frameTime);
    addServiceCommands(driver, *this);
    std::string line;
    while (!driver.quitRequested() && std::getline(in, line)) {
        out << driver.execute(line) << '\n' << std::flush;
    }
}

} // namespace furrow::app
