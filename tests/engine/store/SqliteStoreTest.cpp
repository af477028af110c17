/*
 * Covers the normal life of the key-value store: reading and writing, closing and reopening, and
 * running without a usable file. Tests look at the result through the store itself, through a
 * second SQL connection, and through the captured log lines, where an empty log means the store
 * had nothing to complain about. A store writes its file as values are set, so tests that check
 * persistence end one store's scope and open another on the same path.
 */
#include "engine/store/SqliteStore.h"

#include "StoreTestSupport.h"

#include <cstdint>
#include <fstream>
#include <limits>

using namespace furrow;
using furrow::test::LogLines;
using furrow::test::rawSql;
using furrow::test::TempDir;

namespace {

class SqliteStoreTest : public ::testing::Test {
  protected:
    TempDir dir;
    LogLines log;
    // Built from dir, so it has to be declared after it: members are initialized in declaration
    // order.
    std::filesystem::path file = dir.path() / "prefs.db";
};

TEST_F(SqliteStoreTest, TheFiveOperations) {
    SqliteStore store(file, log.sink());
    ASSERT_TRUE(store.persistent());

    EXPECT_EQ(store.get("coins"), 0);
    EXPECT_EQ(store.getOr("coins", 7), 7);
    // Checked after getOr on purpose: handing out the fallback 7 must not store it.
    EXPECT_FALSE(store.has("coins"));

    store.set("coins", 150);
    EXPECT_EQ(store.get("coins"), 150);
    EXPECT_EQ(store.getOr("coins", 7), 150);
    EXPECT_TRUE(store.has("coins"));

    store.set("coins", 0); // a stored zero is present, unlike an absent key
    EXPECT_TRUE(store.has("coins"));
    EXPECT_EQ(store.getOr("coins", 7), 0);

    // Keys are case-sensitive.
    store.set("Sound", 2);
    store.set("sound", 3);
    EXPECT_EQ(store.get("Sound"), 2);
    EXPECT_EQ(store.get("sound"), 3);
    EXPECT_FALSE(store.has("SOUND"));

    store.clearAll();
    for (const char* key : {"coins", "Sound", "sound"}) {
        EXPECT_FALSE(store.has(key)) << key;
        // The fallback -4 was never stored and is not the default 0, so neither a leftover value
        // nor a plain zero can pass.
        EXPECT_EQ(store.getOr(key, -4), -4) << key;
    }
    store.set("coins", 9); // still works after a clear
    EXPECT_EQ(store.get("coins"), 9);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SqliteStoreTest, ValuesSurviveReopeningIncludingTheExtremes) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const std::pair<std::string, std::int32_t> values[] = {
        {"min", kMin}, {"max", kMax}, {"minus one", -1}, {"zero", 0}, {"", 12}, {"gadi11", 2}, {"clé ü", 5},
    };
    {
        SqliteStore store(file, log.sink());
        for (const auto& [key, value] : values) {
            store.set(key, value);
        }
        store.set("replaced", 1);
        // Overwrites the same key, so reopening must show -50 and not the earlier 1.
        store.set("replaced", -50);
        store.checkpoint();
        // Written after the journal was folded in, so the reopened store has to find values from
        // both sides of a checkpoint.
        store.set("after checkpoint", 3);
    }
    SqliteStore store(file, log.sink());
    for (const auto& [key, value] : values) {
        // 99 is not among the stored values, so a lost key cannot pass as found; with get, a lost
        // "zero" would go unnoticed.
        EXPECT_EQ(store.getOr(key, 99), value) << "'" << key << "'";
    }
    EXPECT_EQ(store.get("replaced"), -50);
    EXPECT_EQ(store.get("after checkpoint"), 3);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SqliteStoreTest, EachStoreIsCommittedAtOnce) {
    SqliteStore store(file, log.sink());
    store.set("coins", 300);
    // Another connection sees it while the store is still open: nothing waits for a save.
    EXPECT_EQ(rawSql(file, "SELECT value FROM prefs WHERE key = 'coins'"), std::vector<std::string>{"300"});
    // SQLite records write-ahead mode in the database file, which is why a separate connection can
    // see it.
    EXPECT_EQ(rawSql(file, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(SqliteStoreTest, CreatesMissingFolders) {
    std::filesystem::path nested = dir.path() / "a" / "b" / "prefs.db";
    {
        SqliteStore store(nested, log.sink());
        EXPECT_TRUE(store.persistent());
        store.set("car", 4);
    }
    // The temporary store lives until the end of the full expression, so it is still open when get
    // runs.
    EXPECT_EQ(SqliteStore(nested, log.sink()).get("car"), 4);
}

TEST_F(SqliteStoreTest, AnUnusablePlaceKeepsValuesForTheRun) {
    // A plain file where the folder should be: no folder can be made, whoever runs the test.
    std::ofstream(dir.path() / "blocker") << "x";
    std::filesystem::path inside = dir.path() / "blocker" / "prefs.db";

    SqliteStore store(inside, log.sink());
    EXPECT_FALSE(store.persistent());
    // Stops the test if the count is wrong, since lines[0] is read next. One line is expected for
    // the failed opening.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(inside.string()), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("this run only"), std::string::npos) << log.lines[0];

    store.set("coins", 5);
    EXPECT_EQ(store.get("coins"), 5);
    // With no file behind the store, checkpoint has nothing to fold, and the calls that follow
    // must still work on the values in memory.
    store.checkpoint();
    store.clearAll();
    EXPECT_FALSE(store.has("coins"));
}

} // namespace
