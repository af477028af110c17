#pragma once
// The game's sounds, composed by the game itself: interface clicks, implement attach and detach,
// field and level results, the horn, an engine loop, a music loop and six voice-prompt stand-ins
// ("voice0" … "voice5").

#include "engine/audio/AudioClip.h"
#include "engine/core/DiskCache.h"

#include <string_view>
#include <vector>

namespace furrow {

class World;

// Bump whenever a clip's composition changes: copies in the disk cache are keyed by it.
inline constexpr std::uint32_t kBuiltInClipsVersion = 1;
inline constexpr int kClipRate = 22050;

// Names of the clips registerAudioAssets makes, in a fixed order.
const std::vector<std::string_view>& builtInClipNames();
// One clip by name, composed now; an empty clip for a name that is not built in.
AudioClip synthesizeClip(std::string_view name);
// One clip by name with its length and no samples.
AudioClip silentClip(std::string_view name);

// What a run does with the built-in clips' sounds.
enum class ClipSounds {
    // Made when first played, from the cache or composed (and then kept in it); the music on a
    // worker thread from the start.
    Heard,
    // Nothing in the run can hear them: each clip is only its length, and nothing is composed.
    Unheard,
};

// Makes every built-in clip known to the world's AudioLibrary and to the asset catalogue as a
// "clip". The app calls it once at start-up, before any scene loads.
void registerAudioAssets(World& world, ClipSounds sounds = ClipSounds::Heard, const DiskCache& cache = {});

} // namespace furrow
