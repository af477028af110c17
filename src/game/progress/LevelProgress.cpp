/*
 * Pays out a finished or skipped level and opens the next one in the store. applyLevelProgress
 * takes the level from storedLevel, so the payout and the comparison with "clear" both use the
 * clamped number, while the stored "LevelReal" itself is left as it was.
 */
#include "game/progress/LevelProgress.h"

#include "game/progress/LevelCatalogue.h"
#include "game/progress/PrefKeys.h"

#include <algorithm>
#include <limits>

namespace furrowdale {

std::int32_t storedLevel(const furrow::IntStore& prefs, const SayLine& say) {
    if (!prefs.has(prefs::LevelReal)) {
        return 1;
    }
    const std::int32_t stored = prefs.get(prefs::LevelReal);
    const std::int32_t level = std::clamp(stored, 1, kLevelCount);
    // `say` may be an empty function, and calling an empty std::function throws, so it is tested
    // first.
    if (level != stored && say) {
        say("LevelReal " + std::to_string(stored) + " is no level (1 to " + std::to_string(kLevelCount) +
            "); playing level " + std::to_string(level));
    }
    return level;
}

void applyLevelProgress(furrow::IntStore& prefs, const SayLine& say) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

    // With 100 coins, level 50 and "clear" at 50, this ends with 100 + 50 x 50 = 2600 coins and
    // "clear" at 51.
    const std::int32_t level = storedLevel(prefs, say);
    // Widened and held in range: a changed file must not wrap the balance round.
    std::int64_t coins = std::int64_t{prefs.get(prefs::coins)} + std::int64_t{kCoinsPerLevel} * level;
    prefs.set(prefs::coins, static_cast<std::int32_t>(std::clamp(coins, kMin, kMax)));

    // The level is at least 1, so an absent "clear", which reads 0, matches nothing and stays
    // absent.
    if (prefs.get(prefs::clear) == level) {
        prefs.set(prefs::clear, level + 1);
    }
}

} // namespace furrowdale
