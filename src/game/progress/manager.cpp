/*
 * Clears the listener's pause and sets the time scale to 1 on start. Unpausing is a free function
 * so that the level map can use it without touching the time scale.
 */
#include "game/progress/manager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace furrowdale {

FURROW_TYPE(manager) {}

void unpauseAudioListener(furrow::World& world) {
    furrow::AudioSystem::of(world).listener().setPaused(false);
}

void manager::start() {
    unpauseAudioListener(world());
    world().time().setTimeScale(1);
}

} // namespace furrowdale
