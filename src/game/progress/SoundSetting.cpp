/*
 * Brings a set of sound controls in line with the stored setting. Each control is optional, so a
 * screen can pass just the ones it has.
 */
#include "game/progress/SoundSetting.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/IntStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/progress/PrefKeys.h"

namespace furrowdale {

void applyStoredSound(furrow::IntStore& prefs, const SoundControls& c) {
    if (!prefs.has(prefs::Sound)) {
        prefs.set(prefs::Sound, prefs::kSoundOn);
    }
    const int sound = prefs.get(prefs::Sound);
    // Zero or 1, for example, ends here and stays in the store as it is.
    if (sound != prefs::kSoundOn && sound != prefs::kSoundOff) {
        return;
    }
    const bool on = sound == prefs::kSoundOn;
    if (c.effects) {
        c.effects->setVolume(on ? 1.0f : 0.0f);
    }
    if (c.icon) {
        c.icon->sprite = on ? c.onSprite : c.offSprite;
    }
    if (c.toggle) {
        // Skips the toggle's change notification, so showing the stored state does not count as a
        // press.
        c.toggle->setIsOnWithoutNotify(on);
    }
}

} // namespace furrowdale
