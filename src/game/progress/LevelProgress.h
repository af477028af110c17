#pragma once

#include "engine/core/IntStore.h"

#include <cstdint>
#include <functional>
#include <string>

namespace furrowdale {

inline constexpr std::int32_t kCoinsPerLevel = 50;

using SayLine = std::function<void(const std::string&)>;

// "LevelReal" as a level that exists: a stored value outside 1 to kLevelCount (a changed file)
// reads as the nearest level and is said through `say`; nothing stored reads as level 1.
std::int32_t storedLevel(const furrow::IntStore& prefs, const SayLine& say = {});

// What clearing or skipping the level under "LevelReal" (as storedLevel reads it) earns, in this
// order: coins += kCoinsPerLevel x level, held within 32 bits; then, only when "clear" equals the
// level, "clear" := level + 1. Replaying an older level pays again but opens nothing.
void applyLevelProgress(furrow::IntStore& prefs, const SayLine& say = {});

} // namespace furrowdale
