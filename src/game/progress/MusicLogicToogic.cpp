/*
 * Turns the state of a music toggle into a stored setting and a volume. ONOffToggleFun reads the
 * switch once and derives both from that one value, so the two agree.
 */
#include "game/progress/MusicLogicToogic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"
#include "game/progress/PrefKeys.h"

namespace furrowdale {

FURROW_TYPE(MusicLogicToogic) {
    t.field("MusicOnOff", &MusicLogicToogic::MusicOnOff);
    t.field("MusicSource", &MusicLogicToogic::MusicSource);
    t.op("ONOffToggleFun", &MusicLogicToogic::ONOffToggleFun);
}

void MusicLogicToogic::ONOffToggleFun() {
    // With no toggle assigned this counts as off: kMusicOff is stored and the source goes to
    // volume 0.
    const bool on = MusicOnOff && MusicOnOff->isOn();
    world().store().set(prefs::MusicOnOff, on ? prefs::kMusicOn : prefs::kMusicOff);
    if (MusicSource) {
        MusicSource->setVolume(on ? 1.0f : 0.0f);
    }
}

} // namespace furrowdale
