/*
 * Damages store files in different ways and checks how SqliteStore recovers. A file it cannot use
 * as a whole is renamed with a ".damaged-" suffix and replaced by an empty store, with one log
 * line giving the reason. A single bad value in a sound file is treated as absent instead, and the
 * other values stay. The helpers write raw bytes or run raw SQL, so the damage never passes
 * through the store's own checks.
 */
#include "engine/store/SqliteStore.h"

#include "StoreTestSupport.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

using namespace furrow;
using furrow::test::LogLines;
using furrow::test::rawSql;
using furrow::test::TempDir;

namespace {

// Reads in binary mode, so the bytes compare exactly. A file that cannot be opened gives an empty
// string.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Overwrites bytes from offset at and leaves the rest of an existing file alone.
void writeBytes(const std::filesystem::path& file, const std::string& bytes, std::streamoff at = 0) {
    // Opening for both reading and writing does not truncate, but it fails when the file is
    // missing; the second open then creates it.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) {
        out.open(file, std::ios::binary | std::ios::out);
    }
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The fixed seed makes the same noise in every run, so a failure can be repeated. Each byte is the
// low eight bits of one draw.
std::string garbage(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(rng());
    }
    return bytes;
}

// A store with enough rows to span several pages, closed so the file holds everything.
void writeFullStore(const std::filesystem::path& file) {
    SqliteStore store(file, [](const std::string&) {});
    for (int i = 0; i < 400; ++i) {
        store.set("level" + std::to_string(i), i);
    }
}

// damage receives a path in an empty folder and must leave a closed file there, because the test
// reads its bytes and then opens a store on it.
struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    const char* reasonPart; // what the log line says was wrong
};

const DamageCase kDamageCases[] = {
    {"garbage bytes", [](const auto& f) { writeBytes(f, garbage(8192, 1)); }, "not a database"},
    {"a page overwritten",
     [](const auto& f) {
         // The noise starts at offset 4096 and is 4096 bytes shorter than the file, so the length
         // is unchanged: a file of 12288 bytes gets 8192 bytes of noise.
         writeFullStore(f);
         // Every page but the first: the header still says "a store", the table is noise.
         writeBytes(f, garbage(std::filesystem::file_size(f) - 4096, 2), 4096);
     },
     "damaged"},
    {"another program's database",
     [](const auto& f) { rawSql(f, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('hello');"); },
     "not a store file"},
    {"a store of an unknown layout",
     [](const auto& f) {
         // Table and rows stay intact; the version number alone must be enough to refuse the file.
         writeFullStore(f);
         rawSql(f, "PRAGMA user_version = 7");
     },
     "layout version 7"},
    {"our marks without our table",
     [](const auto& f) {
         // The replacement table has the right name but a column called name where the store
         // expects key, so finding a table called prefs is not enough.
         writeFullStore(f);
         rawSql(f, "DROP TABLE prefs; CREATE TABLE prefs(name TEXT, value INTEGER);");
     },
     "wrong layout"},
};

TEST(StoreDamage, ADamagedFileIsSetAsideAndTheStoreStartsFresh) {
    for (const auto& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::path file = dir.path() / "prefs.db";
        c.damage(file);
        // Taken before the store opens the file, as the reference for the byte comparison further
        // down.
        std::string damagedBytes = readBytes(file);

        LogLines log;
        {
            SqliteStore store(file, log.sink());
            EXPECT_TRUE(store.persistent());
            ASSERT_EQ(log.lines.size(), 1u);
            const std::string& line = log.lines[0];
            EXPECT_NE(line.find(file.string()), std::string::npos) << line;
            EXPECT_NE(line.find(c.reasonPart), std::string::npos) << line;
            EXPECT_NE(line.find("prefs.db.damaged-"), std::string::npos) << line;

            // Some of the damaged files did hold level3, so this shows that nothing is carried
            // over into the new store.
            EXPECT_FALSE(store.has("level3"));
            store.set("coins", 50);
            EXPECT_EQ(store.get("coins"), 50);
        }

        // The old file is kept byte for byte under its new name (its journal files, where it
        // had any, beside it), next to the fresh store.
        std::vector<std::string> names = dir.entries();
        // The store was closed above, so its own journal files are gone and cannot appear in this
        // list. The index checks rely on sorted names: "prefs.db" comes first, then the set-aside
        // file.
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ(names[0], "prefs.db");
        for (std::size_t i = 1; i < names.size(); ++i) {
            // rfind with position 0 tests for a prefix. A journal named like the set-aside file
            // plus "-wal" passes.
            EXPECT_EQ(names[i].rfind(names[1], 0), 0u) << names[i];
        }
        EXPECT_EQ(names[1].rfind("prefs.db.damaged-", 0), 0u) << names[1];
        // Compared with == inside EXPECT_TRUE so that a failure does not print thousands of raw
        // bytes.
        EXPECT_TRUE(readBytes(dir.path() / names[1]) == damagedBytes) << "the set-aside file was changed";

        // The fresh store is a good one: it reopens without complaint.
        LogLines again;
        EXPECT_EQ(SqliteStore(file, again.sink()).get("coins"), 50);
        EXPECT_TRUE(again.lines.empty());
    }
}

TEST(StoreDamage, TheJournalGoesAsideWithItsFile) {
    TempDir dir;
    std::filesystem::path file = dir.path() / "prefs.db";
    writeBytes(file, garbage(4096, 3));
    std::filesystem::path wal = file;
    wal += "-wal";
    // SQLite looks for a journal under the database name plus "-wal". If this one stayed behind,
    // it would lie beside the new prefs.db.
    writeBytes(wal, "not a journal");

    LogLines log;
    SqliteStore store(file, log.sink());
    // The store is still open, so its own journal may be listed too. That is why the set-aside
    // file is searched for by its marker and not taken by index.
    std::vector<std::string> names = dir.entries();
    // The fresh store has its own journal now; the old one went with the damaged file.
    auto aside = std::find_if(names.begin(), names.end(),
                              [](const std::string& n) { return n.find(".damaged-") != std::string::npos; });
    ASSERT_NE(aside, names.end());
    EXPECT_TRUE(readBytes(dir.path() / (*aside + "-wal")) == "not a journal");
    store.set("car", 1);
    EXPECT_EQ(store.get("car"), 1);
}

TEST(StoreDamage, AValueThatIsNotAnIntegerReadsAbsentAndTheRestSurvive) {
    TempDir dir;
    std::filesystem::path file = dir.path() / "prefs.db";
    {
        SqliteStore store(file, [](const std::string&) {});
        for (const char* key : {"coins", "text", "big", "real", "blob"}) {
            store.set(key, 1);
        }
        store.set("coins", 2500);
    }
    // SQLite keeps a type with each value, so these can sit in the value column. 4294967296 is 2
    // to the power 32: cut down to 32 bits it would become 0 and look like a real value.
    rawSql(file, "UPDATE prefs SET value = 'lots' WHERE key = 'text';"
                 "UPDATE prefs SET value = 4294967296 WHERE key = 'big';"
                 "UPDATE prefs SET value = 2.5 WHERE key = 'real';"
                 "UPDATE prefs SET value = x'00ff' WHERE key = 'blob';");

    LogLines log;
    SqliteStore store(file, log.sink());
    EXPECT_TRUE(log.lines.empty()) << "the file itself is sound";
    EXPECT_EQ(store.get("coins"), 2500);

    const std::pair<const char*, const char*> tampered[] = {
        {"text", "text \"lots\""}, {"big", "4294967296"}, {"real", "2.5"}, {"blob", "blob of 2 bytes"}};
    for (const auto& [key, shown] : tampered) {
        SCOPED_TRACE(key);
        // Emptied for each key, so the count below covers this key's three reads alone, which
        // together may log one line.
        log.lines.clear();
        EXPECT_FALSE(store.has(key));
        EXPECT_EQ(store.get(key), 0);
        EXPECT_EQ(store.getOr(key, 7), 7);
        ASSERT_EQ(log.lines.size(), 1u) << "said once, not on every read";
        EXPECT_NE(log.lines[0].find(std::string("'") + key + "'"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(shown), std::string::npos) << log.lines[0];
    }

    // Storing over a bad value mends it.
    store.set("text", 4);
    EXPECT_EQ(store.get("text"), 4);
    EXPECT_EQ(store.get("coins"), 2500);
}

} // namespace
