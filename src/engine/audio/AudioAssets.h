#pragma once
// The game's sounds, synthesised at start-up: interface clicks, implement attach and detach,
// field and level results, the horn, an engine loop, a music loop and six voice-prompt stand-ins
// ("voice0" … "voice5").

#include "engine/audio/AudioClip.h"

#include <string_view>
#include <vector>

namespace furrow {

class World;

// Names of the clips registerAudioAssets makes, in a fixed order.
const std::vector<std::string_view>& builtInClipNames();
// One clip by name; an empty clip for a name that is not built in.
AudioClip synthesizeClip(std::string_view name);

// Synthesises every built-in clip into the world's AudioLibrary and makes each known to the asset
// catalogue as a "clip". The app calls it once at start-up, before any scene loads.
void registerAudioAssets(World& world);

} // namespace furrow
