// Scene files come from outside (a damaged install, a content folder given with --content): any
// bytes in one give messages and no scene, or a scene that runs, never a crash. The file stands
// beside the game's own templates, so a fuzzed scene can instantiate and override them.
#include "app/Services.h"
#include "engine/core/World.h"
#include "support/TempDir.h"

#include <cstdint>
#include <fstream>

namespace {

std::filesystem::path gameContent() {
    return std::filesystem::path(FURROW_SOURCE_DIR) / "content";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace furrow;
    static const testsupport::TempDir folder("furrowdale-fuzz-scene");
    static const bool prepared = [] {
        std::filesystem::create_directories(folder.path() / "content" / "scenes");
        std::filesystem::create_directory_symlink(gameContent() / "templates",
                                                  folder.path() / "content" / "templates");
        return true;
    }();
    (void)prepared;
    std::ofstream(folder.path() / "content" / "scenes" / "fuzz.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    World world;
    world.log().setEcho(false);
    app::ServiceSettings settings;
    settings.contentDir = folder.path() / "content";
    settings.dataDir = folder.path() / "data";
    settings.baseConfig = gameContent() / "config.json";
    settings.noAds = true;
    app::installServices(world, settings);
    if (world.loadScene("fuzz")) {
        world.step(30, 1.0f / 30.0f); // a second of play: awake, start, updates, physics
    }
    return 0;
}
