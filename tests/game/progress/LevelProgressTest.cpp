/*
 * Checks what finishing a level writes to the store and how the store's keys are spelt.
 * applyLevelProgress reads the level, the coins and "clear", adds the level's pay to the coins,
 * and raises "clear" by one only when the level played equals it. The table runs this on a new
 * store for each row, and the tests after it cover a store with nothing in it and the text of the
 * keys.
 */
#include "game/progress/LevelProgress.h"

#include "engine/core/MemoryStore.h"
#include "game/progress/LevelCatalogue.h"
#include "game/progress/PrefKeys.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace furrowdale;
namespace prefs = furrowdale::prefs;

namespace {

TEST(LevelProgress, PaysThenOpensTheNextLevelOnlyFromTheFrontier) {
    // The pay is 50 coins times the level: level 3 adds 150, level 9 adds 450, and the first level
    // takes 20 coins to 70. Near the top, 2500 more than the largest integer less 10 would
    // overflow, so the balance stops at the largest integer.
    struct Case {
        const char* what;
        std::int32_t level;
        std::optional<std::int32_t> clearBefore; // nullopt: never written
        std::int32_t coinsBefore;
        std::int32_t coinsAfter;
        std::int32_t clearAfter;
    } cases[] = {
        {"last level at the frontier", 50, 50, 0, 2500, 51},
        {"replaying an older level", 3, 7, 0, 150, 7},
        {"first level", 1, 1, 20, 70, 2},
        {"a level beyond the frontier opens nothing", 9, 4, 0, 450, 4},
        {"balance near the top is held, not wrapped", 50, 1, std::numeric_limits<std::int32_t>::max() - 10,
         std::numeric_limits<std::int32_t>::max(), 1},
        // A changed file: the level reads as the nearest one that exists.
        {"a negative level pays as level 1", -5, 1, 100, 150, 2},
        {"a level past the last pays as level 50", 51, 51, 0, 2500, 51},
        {"the smallest integer pays as level 1", std::numeric_limits<std::int32_t>::min(), 4, 10, 60, 4},
        {"the largest integer pays as level 50", std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::max(), 0, 2500, std::numeric_limits<std::int32_t>::max()},
    };
    // The level is brought into 1 to 50 before it is compared with "clear". So -5 counts as level
    // 1 and moves "clear" from 1 to 2, while 51 counts as 50, does not equal a "clear" of 51, and
    // leaves it there. In the last row the same rule keeps "clear" from being raised past the
    // largest integer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        furrow::MemoryStore store;
        store.set(prefs::LevelReal, c.level);
        store.set(prefs::coins, c.coinsBefore);
        if (c.clearBefore) {
            store.set(prefs::clear, *c.clearBefore);
        }
        std::vector<std::string> said;
        applyLevelProgress(store, [&](const std::string& line) { said.push_back(line); });
        // One line is reported for a stored level outside 1 to kLevelCount, and none for a level
        // inside it.
        EXPECT_EQ(said.size(), c.level >= 1 && c.level <= kLevelCount ? 0u : 1u);
        EXPECT_EQ(store.get(prefs::coins), c.coinsAfter);
        EXPECT_EQ(store.get(prefs::clear), c.clearAfter);
        EXPECT_EQ(store.get(prefs::LevelReal), c.level) << "the level itself is not advanced here";
    }
}

TEST(LevelProgress, AFreshStoreReadsZeroEverywhere) {
    furrow::MemoryStore store;
    for (auto key : {prefs::coins, prefs::car, prefs::droneindex, prefs::RespawnPref, prefs::clear}) {
        EXPECT_EQ(store.get(key), 0) << key;
    }
    // With no level stored, level 1 is played: it pays, and "clear" (0) is not at it.
    EXPECT_EQ(storedLevel(store), 1);
    // The reporting callback may be left out.
    applyLevelProgress(store);
    EXPECT_EQ(store.get(prefs::coins), 50);
    EXPECT_EQ(store.get(prefs::clear), 0);
}

TEST(PrefKeys, ComposedKeysAreDecimalWithoutSeparator) {
    EXPECT_EQ(prefs::gadiKey(0), "gadi0");
    EXPECT_EQ(prefs::gadiKey(11), "gadi11");
    // The key is "level" and the number; the word star is not part of it.
    EXPECT_EQ(prefs::levelStarKey(3), "level3");
    EXPECT_EQ(prefs::levelStarKey(10), "level10");
    EXPECT_EQ(prefs::gadidroneKey(2), "gadidrone2");
}

// Files written by earlier runs are read by these exact spellings.
TEST(PrefKeys, FixedKeysAreSpeltAsStored) {
    // Each constant stands beside its literal text, so a changed key fails here. In a run it would
    // fail quietly: the old entry would not be found and would read as 0.
    const std::pair<std::string_view, const char*> keys[] = {
        {prefs::LevelReal, "LevelReal"},
        {prefs::LevelScene, "LevelScene"},
        {prefs::OtherThanAttach, "OtherThanAttach"},
        {prefs::clear, "clear"},
        {prefs::coins, "coins"},
        {prefs::car, "car"},
        {prefs::droneindex, "droneindex"},
        {prefs::cardrone, "cardrone"},
        {prefs::Sound, "Sound"},
        {prefs::MusicOnOff, "MusicOnOff"},
        {prefs::Rate_us, "Rate_us"},
        {prefs::toshop, "toshop"},
        {prefs::TutorialPref, "TutorialPref"},
        {prefs::WatchTutorialAgain, "WatchTutorialAgain"},
        {prefs::TutorialPrefdRONE, "TutorialPrefdRONE"},
        {prefs::RespawnPref, "RespawnPref"},
    };
    for (const auto& [constant, spelling] : keys) {
        EXPECT_EQ(constant, spelling);
    }
}

} // namespace
