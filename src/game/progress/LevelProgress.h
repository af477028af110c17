#pragma once

#include "engine/core/IntStore.h"

#include <cstdint>

namespace furrowdale {

inline constexpr std::int32_t kCoinsPerLevel = 50;

// What clearing or skipping the level under "LevelReal" earns, in this order: coins +=
// kCoinsPerLevel x "LevelReal"; then, only when "clear" equals "LevelReal", "clear" :=
// "LevelReal" + 1. Replaying an older level pays again but opens nothing.
void applyLevelProgress(furrow::IntStore& prefs);

} // namespace furrowdale
