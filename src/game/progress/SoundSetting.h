#pragma once
// The stored sound-effects setting ("Sound") and the controls that show it: a reader that finds it
// absent stores "on" first; "on" and "off" then set the effects' volume, the icon and the switch,
// and any other value changes none of them.

#include "engine/core/FieldCodec.h"

namespace furrow {
class AudioSource;
class Image;
class IntStore;
class Toggle;
} // namespace furrow

namespace furrowdale {

struct SoundControls {
    furrow::Ref<furrow::AudioSource> effects;
    furrow::Ref<furrow::Image> icon;
    // Follows the stored state, so its first press after a start switches.
    furrow::Ref<furrow::Toggle> toggle;
    furrow::SpriteName onSprite, offSprite;
};

void applyStoredSound(furrow::IntStore& prefs, const SoundControls& controls);

} // namespace furrowdale
