#include "game/progress/LevelProgress.h"

#include "game/progress/PrefKeys.h"

#include <algorithm>
#include <limits>

namespace furrowdale {

void applyLevelProgress(furrow::IntStore& prefs) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

    std::int32_t level = prefs.get(prefs::LevelReal);
    // Widened and held in range: a changed file must not wrap the balance round.
    std::int64_t coins = std::int64_t{prefs.get(prefs::coins)} + std::int64_t{kCoinsPerLevel} * level;
    prefs.set(prefs::coins, static_cast<std::int32_t>(std::clamp(coins, kMin, kMax)));

    if (prefs.get(prefs::clear) == level && level < kMax) {
        prefs.set(prefs::clear, level + 1);
    }
}

} // namespace furrowdale
