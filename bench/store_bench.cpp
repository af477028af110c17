// A store write (and read) through SqliteStore against the same statement on a bare SQLite
// connection in the same mode and table shape, so the ratio shows what the store adds.
#include "engine/store/SqliteStore.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace {

// Each benchmark declares one of these ahead of its database, so the database object is destroyed
// first and the directory is removed after it, along with files SQLite keeps beside prefs.db in
// WAL mode.
class BenchDir {
  public:
    BenchDir() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
        // pattern is only a real path once the call has succeeded.
        std::string pattern = (std::filesystem::temp_directory_path() / "furrow-store-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    ~BenchDir() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path file() const { return path_ / "prefs.db"; }

  private:
    std::filesystem::path path_;
};

// About as many keys as the game writes.
const std::array<std::string, 24>& keys() {
    // Built once, on the first call, and kept until the program ends. The SQLITE_STATIC bindings
    // below rely on that, since they point straight into these strings.
    static const auto names = [] {
        std::array<std::string, 24> out;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = "gadi" + std::to_string(i);
        }
        return out;
    }();
    return names;
}

// sqlite3_step answers SQLITE_ROW or SQLITE_DONE when it succeeds, so those pass beside SQLITE_OK.
// Other codes throw with the connection's latest error text.
void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) {
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
    }
}

// A bare connection set up as the store sets itself up.
struct BareDb {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;

    explicit BareDb(const std::filesystem::path& file) {
        check(sqlite3_open(file.c_str(), &db), db, "open");
        // The table has to exist before the two prepares, which compile against the schema. CREATE
        // TABLE has no IF NOT EXISTS, so the file must not hold a prefs table yet.
        check(sqlite3_exec(
                  db,
                  "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;",
                  nullptr, nullptr, nullptr),
              db, "setup");
        check(sqlite3_prepare_v3(db,
                                 "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                 -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr),
              db, "prepare upsert");
        check(sqlite3_prepare_v3(db, "SELECT value FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                 &select, nullptr),
              db, "prepare select");
    }
    ~BareDb() {
        // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while one is
        // still open. Finalizing a null statement does nothing.
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
};

void BM_StoreSet(benchmark::State& state) {
    BenchDir dir;
    furrow::SqliteStore store(dir.file(), [](const std::string& line) { throw std::runtime_error(line); });
    std::int32_t i = 0;
    for (auto _ : state) {
        // The keys repeat but the value keeps rising: at i = 25 the key is gadi1 (25 % 24 = 1) and
        // its value goes from 1 to 25. After the first 24 writes the keys are all present already.
        store.set(keys()[static_cast<std::size_t>(i) % keys().size()], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreSet);

void BM_BareUpsert(benchmark::State& state) {
    BenchDir dir;
    BareDb bare(dir.file());
    std::int32_t i = 0;
    for (auto _ : state) {
        const std::string& key = keys()[static_cast<std::size_t>(i) % keys().size()];
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the key must
        // outlive the step.
        sqlite3_bind_text(bare.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(bare.upsert, 2, i);
        check(sqlite3_step(bare.upsert), bare.db, "upsert");
        // A stepped statement must be reset before it can be bound again; without this the next
        // bind fails with SQLITE_MISUSE.
        sqlite3_reset(bare.upsert);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareUpsert);

void BM_StoreGet(benchmark::State& state) {
    BenchDir dir;
    furrow::SqliteStore store(dir.file(), [](const std::string& line) { throw std::runtime_error(line); });
    // Filled before the timed loop, so the reads find their key and the writes are not measured.
    for (std::size_t k = 0; k < keys().size(); ++k) {
        store.set(keys()[k], static_cast<std::int32_t>(k));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.get(keys()[i++ % keys().size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreGet);

void BM_BareSelect(benchmark::State& state) {
    BenchDir dir;
    BareDb bare(dir.file());
    for (std::size_t k = 0; k < keys().size(); ++k) {
        sqlite3_bind_text(bare.upsert, 1, keys()[k].data(), static_cast<int>(keys()[k].size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(bare.upsert, 2, static_cast<int>(k));
        check(sqlite3_step(bare.upsert), bare.db, "upsert");
        sqlite3_reset(bare.upsert);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& key = keys()[i++ % keys().size()];
        sqlite3_bind_text(bare.select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // A missing row would give SQLITE_DONE, which check() accepts, so it is the fill above
        // that makes this a read of a real row.
        check(sqlite3_step(bare.select), bare.db, "select");
        benchmark::DoNotOptimize(sqlite3_column_int(bare.select, 0));
        // The column must be read before this, as the reset drops the current row.
        sqlite3_reset(bare.select);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareSelect);

} // namespace

BENCHMARK_MAIN();
