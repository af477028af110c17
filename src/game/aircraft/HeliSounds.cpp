/*
 * Sets the volume and pitch of this object's audio source from the parent aircraft's engine force:
 * at half the maximum, volume is 0.5 and pitch 0.6. Without a controller or source, update changes
 * nothing.
 */
#include "game/aircraft/HeliSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/aircraft/HeliController.h"

namespace furrowdale {

FURROW_TYPE(HeliSounds) {}

void HeliSounds::awake() {
    _heli = object().parent();
}

void HeliSounds::update() {
    auto* h = _heli ? _heli->getComponent<HeliController>() : nullptr;
    auto* source = object().getComponent<furrow::AudioSource>();
    if (!h || !source) {
        return;
    }
    _heliEngineForceValue = h->CurEngineForce / h->MaxEngineForce;
    source->setVolume(_heliEngineForceValue);
    source->pitch = _heliEngineForceValue + 0.1f;
}

} // namespace furrowdale
