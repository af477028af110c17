/*
 * Keeps the kit access in a holder owned by the world; lookups lend out a plain pointer, which
 * callers must not delete.
 */
#include "game/play/LevelKitAccess.h"

#include "engine/core/World.h"

namespace furrowdale {

namespace {
struct InstalledKit {
    std::unique_ptr<LevelKitAccess> kit;
};
} // namespace

LevelKitAccess* findLevelKit(const furrow::World& world) {
    const auto* installed = world.find<InstalledKit>();
    return installed ? installed->kit.get() : nullptr;
}

void installLevelKit(furrow::World& world, std::unique_ptr<LevelKitAccess> kit) {
    world.install<InstalledKit>(InstalledKit{std::move(kit)});
}

} // namespace furrowdale
