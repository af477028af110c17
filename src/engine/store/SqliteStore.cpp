#include "engine/store/SqliteStore.h"

#include "engine/core/Log.h"
#include "engine/store/SetAside.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <limits>
#include <sqlite3.h>
#include <vector>

namespace furrow {

namespace {

// Marks a file as ours ("FRWS"), so another program's database is never taken for a store.
constexpr std::int64_t kApplicationId = 0x46525753;
constexpr std::int64_t kLayoutVersion = 1;

constexpr const char* kSelectSql = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";

struct SqlResult {
    int rc = SQLITE_OK;
    std::string message;
};

// Runs one statement of our own constant text to the end, handing each row to onRow.
template <class OnRow>
SqlResult runSql(sqlite3* db, const std::string& sql, OnRow onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    SqliteStatement statement(raw);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW) {
            onRow(raw);
        }
    }
    if (rc == SQLITE_DONE) {
        return {};
    }
    return {rc, sqlite3_errmsg(db)};
}

SqlResult runSql(sqlite3* db, const std::string& sql) {
    return runSql(db, sql, [](sqlite3_stmt*) {});
}

std::string columnText(sqlite3_stmt* statement) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Binds a key without copying; the text must outlive the step.
void bindKey(sqlite3_stmt* statement, std::string_view key) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_STATIC);
}

// Ends the statement's run on every path, so no read stays open and holds back a checkpoint.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() { sqlite3_reset(statement); }
};

// What a stored value that is not a 32-bit integer looks like, for the log.
std::string describeBadValue(sqlite3_stmt* statement) {
    switch (sqlite3_column_type(statement, 0)) {
    case SQLITE_INTEGER:
        return "integer " + std::to_string(sqlite3_column_int64(statement, 0)) + " is out of range";
    case SQLITE_FLOAT: {
        char text[32];
        std::snprintf(text, sizeof text, "%g", sqlite3_column_double(statement, 0));
        return std::string("real number ") + text;
    }
    case SQLITE_TEXT: {
        std::string text = columnText(statement);
        constexpr std::size_t kShown = 32;
        bool cut = text.size() > kShown;
        text.resize(std::min(text.size(), kShown));
        for (char& c : text) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                c = '?';
            }
        }
        return "text \"" + text + (cut ? "...\"" : "\"");
    }
    case SQLITE_BLOB:
        return "a blob of " + std::to_string(sqlite3_column_bytes(statement, 0)) + " bytes";
    default:
        return "null";
    }
}

// The path as the path part of a file: URI, with everything but plain characters escaped.
std::string uriPath(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : path.string()) {
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0xf];
        }
    }
    return out;
}

} // namespace

SqliteStore::SqliteStore(std::filesystem::path file, Log& log)
    : SqliteStore(std::move(file), [&log](const std::string& line) { log.line(line); }) {}

SqliteStore::SqliteStore(std::filesystem::path file, LogSink log)
    : file_(std::move(file)), log_(std::move(log)) {
    std::string problem;
    std::error_code ec;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), ec);
    }
    if (ec) {
        problem = "cannot create its folder: " + ec.message();
    } else {
        Attempt attempt = attach(file_.string());
        if (attempt.verdict == Verdict::Damaged) {
            detach();
            SetAsideResult aside = setAsideDamaged(file_, std::chrono::system_clock::now());
            if (aside.moved.empty()) {
                attempt = {Verdict::Unavailable, "it is damaged (" + attempt.reason +
                                                     ") and cannot be moved aside: " + aside.error};
            } else {
                say("store: " + file_.string() + " is damaged (" + attempt.reason + "); moved it aside to " +
                    aside.moved.filename().string() + " and starting fresh");
                attempt = attach(file_.string());
            }
        }
        if (attempt.verdict != Verdict::Ok) {
            problem = attempt.reason;
        }
    }
    if (problem.empty()) {
        writable_ = true;
        return;
    }

    detach();
    // A read-only folder or a full disk still lets the player's progress be read.
    if (openReadOnly()) {
        say("store: cannot write " + file_.string() + " (" + problem +
            "); reading it, and values stored in this run are kept in memory until it can be written");
        return;
    }
    say("store: cannot use " + file_.string() + " (" + problem + "); values are kept for this run only");
}

SqliteStore::~SqliteStore() {
    if (!durable()) {
        flush(); // the disk may have room again
    }
}

bool SqliteStore::openReadOnly() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec)) {
        return false;
    }
    // Without a journal beside it (or with an empty one) the file holds everything, and
    // "immutable" reads it where SQLite could not make its shared-memory file (a read-only
    // folder, a full disk).
    std::vector<std::string> modes = {"mode=ro"};
    const auto journal = file_.string() + "-wal";
    if (!std::filesystem::exists(journal, ec) || std::filesystem::file_size(journal, ec) == 0) {
        modes.push_back("immutable=1");
    }
    for (const auto& mode : modes) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(("file:" + uriPath(file_) + "?" + mode).c_str(), &raw,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        db_.reset(raw);
        bool fresh = false;
        if (rc == SQLITE_OK && runSql(raw, "PRAGMA quick_check", [](sqlite3_stmt*) {}).rc == SQLITE_OK &&
            checkLayout(fresh).verdict == Verdict::Ok && !fresh) {
            sqlite3_stmt* select = nullptr;
            if (sqlite3_prepare_v3(raw, kSelectSql, -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr) ==
                SQLITE_OK) {
                select_.reset(select);
                return true;
            }
        }
        detach();
    }
    return false;
}

bool SqliteStore::reopenForWriting(std::string& reason) {
    detach();
    std::error_code ec;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), ec);
    }
    Attempt attempt = attach(file_.string());
    if (attempt.verdict == Verdict::Ok) {
        writable_ = true;
        return true;
    }
    reason = attempt.reason;
    detach();
    openReadOnly();
    return false;
}

SqliteStore::Attempt SqliteStore::failure(int rc, const std::string& message) {
    std::string reason = message.empty() ? sqlite3_errstr(rc) : message;
    int primary = rc & 0xff;
    bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {damaged ? Verdict::Damaged : Verdict::Unavailable, reason};
}

SqliteStore::Attempt SqliteStore::attach(const std::string& path) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw); // a failed open still hands back a handle to close
    if (rc != SQLITE_OK) {
        return failure(rc, raw ? sqlite3_errmsg(raw) : "");
    }
    sqlite3* db = db_.get();
    sqlite3_extended_result_codes(db, 1);
    // Until the file proves sound, closing must leave its journal alone: by default the last
    // connection folds the journal into the file and deletes it, which would destroy the
    // journal of a damaged file before it is set aside.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another copy of the game on the same folder waits its turn rather than failing a write.
    sqlite3_busy_timeout(db, 2000);

    // The first read of the file: garbage fails here as "not a database".
    std::string problem;
    SqlResult check = runSql(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
        std::string line = columnText(row);
        if (problem.empty() && line != "ok") {
            problem = line;
        }
    });
    if (check.rc != SQLITE_OK) {
        return failure(check.rc, check.message);
    }
    if (!problem.empty()) {
        return {Verdict::Damaged, "integrity check: " + problem};
    }

    // Read before anything is written, so a file that is not ours is set aside untouched.
    bool fresh = false;
    if (Attempt layout = checkLayout(fresh); layout.verdict != Verdict::Ok) {
        return layout;
    }

    std::string mode;
    SqlResult wal = runSql(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) { mode = columnText(row); });
    if (wal.rc != SQLITE_OK) {
        return failure(wal.rc, wal.message);
    }
    if (mode != "wal" && mode != "memory") {
        return {Verdict::Unavailable, "the journal cannot be switched to WAL (it stays " + mode + ")"};
    }
    // In WAL mode NORMAL syncs at checkpoints only: a commit is safe from a crash of the
    // process at once, and from a power cut once the next sync has run.
    if (SqlResult sync = runSql(db, "PRAGMA synchronous=NORMAL"); sync.rc != SQLITE_OK) {
        return failure(sync.rc, sync.message);
    }

    if (fresh) {
        if (Attempt created = createLayout(); created.verdict != Verdict::Ok) {
            return created;
        }
    }
    if (Attempt prepared = prepareStatements(); prepared.verdict != Verdict::Ok) {
        return prepared;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {Verdict::Ok, {}};
}

SqliteStore::Attempt SqliteStore::checkLayout(bool& fresh) {
    sqlite3* db = db_.get();
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t objects = 0;
    auto readInt = [db](const char* sql, std::int64_t& out) {
        return runSql(db, sql, [&](sqlite3_stmt* row) { out = sqlite3_column_int64(row, 0); });
    };
    for (auto result :
         {readInt("PRAGMA application_id", applicationId), readInt("PRAGMA user_version", version),
          readInt("SELECT count(*) FROM sqlite_master", objects)}) {
        if (result.rc != SQLITE_OK) {
            return failure(result.rc, result.message);
        }
    }
    fresh = applicationId == 0 && version == 0 && objects == 0;
    if (fresh) {
        return {Verdict::Ok, {}};
    }
    if (applicationId != kApplicationId) {
        return {Verdict::Damaged, "not a store file: application id " + std::to_string(applicationId)};
    }
    if (version != kLayoutVersion) {
        return {Verdict::Damaged, "unknown store layout version " + std::to_string(version)};
    }
    return {Verdict::Ok, {}};
}

SqliteStore::Attempt SqliteStore::createLayout() {
    // IF NOT EXISTS: a second copy of the game may have made it meanwhile.
    std::string create = "BEGIN IMMEDIATE;"
                         "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL,"
                         " value INTEGER NOT NULL) WITHOUT ROWID;"
                         "PRAGMA application_id = " +
                         std::to_string(kApplicationId) +
                         ";PRAGMA user_version = " + std::to_string(kLayoutVersion) + ";COMMIT;";
    sqlite3* db = db_.get();
    int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Attempt attempt = failure(rc, sqlite3_errmsg(db));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return attempt;
    }
    return {Verdict::Ok, {}};
}

SqliteStore::Attempt SqliteStore::prepareStatements() {
    for (auto [sql, slot] :
         {std::pair{kSelectSql, &select_}, {kUpsertSql, &upsert_}, {kDeleteAllSql, &deleteAll_}}) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        slot->reset(raw);
        if (rc == SQLITE_ERROR) {
            // Our marks but not our table: a missing table or column, or a key that is not unique.
            return {Verdict::Damaged, std::string("wrong layout: ") + sqlite3_errmsg(db_.get())};
        }
        if (rc != SQLITE_OK) {
            return failure(rc, sqlite3_errmsg(db_.get()));
        }
    }
    return {Verdict::Ok, {}};
}

void SqliteStore::detach() {
    select_.reset();
    upsert_.reset();
    deleteAll_.reset();
    db_.reset();
}

std::optional<std::int32_t> SqliteStore::read(std::string_view key) const {
    if (auto it = pending_.find(key); it != pending_.end()) {
        return it->second;
    }
    if (pendingClear_ || !select_) {
        return std::nullopt;
    }
    sqlite3_stmt* statement = select_.get();
    ResetOnExit reset{statement};
    bindKey(statement, key);
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        return std::nullopt;
    }
    if (rc != SQLITE_ROW) {
        say("store: cannot read '" + std::string(key) + "': " + sqlite3_errmsg(db_.get()));
        return std::nullopt;
    }
    if (sqlite3_column_type(statement, 0) == SQLITE_INTEGER) {
        std::int64_t value = sqlite3_column_int64(statement, 0);
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(value);
        }
    }
    // Only a changed file gets here. Said once per key: the game may read it every frame.
    if (reportedBadKeys_.find(key) == reportedBadKeys_.end()) {
        reportedBadKeys_.emplace(key);
        say("store: the value under '" + std::string(key) + "' is not a 32-bit integer (" +
            describeBadValue(statement) + "); it reads as absent");
    }
    return std::nullopt;
}

std::int32_t SqliteStore::getOr(std::string_view key, std::int32_t fallback) const {
    return read(key).value_or(fallback);
}

bool SqliteStore::has(std::string_view key) const {
    return read(key).has_value();
}

bool SqliteStore::upsert(std::string_view key, std::int32_t value) {
    sqlite3_stmt* statement = upsert_.get();
    ResetOnExit reset{statement};
    bindKey(statement, key);
    sqlite3_bind_int(statement, 2, value);
    return sqlite3_step(statement) == SQLITE_DONE;
}

void SqliteStore::set(std::string_view key, std::int32_t value) {
    if (!reportedBadKeys_.empty()) {
        if (auto it = reportedBadKeys_.find(key); it != reportedBadKeys_.end()) {
            reportedBadKeys_.erase(it);
        }
    }
    if (writable_ && durable()) {
        if (upsert(key, value)) {
            return;
        }
        pending_.insert_or_assign(std::string(key), value);
        unsaved("cannot store " + std::to_string(value) + " under '" + std::string(key) +
                "': " + sqlite3_errmsg(db_.get()));
        return;
    }
    pending_.insert_or_assign(std::string(key), value);
    flushOrSay();
}

void SqliteStore::clearAll() {
    pending_.clear();
    pendingClear_ = true;
    reportedBadKeys_.clear();
    flushOrSay();
}

void SqliteStore::checkpoint() {
    if (!durable()) {
        flushOrSay();
    }
    if (!writable_) {
        return;
    }
    int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        say(std::string("store: checkpoint failed: ") + sqlite3_errmsg(db_.get()));
    }
}

std::string SqliteStore::flush() {
    std::string reason;
    if (!writable_ && !reopenForWriting(reason)) {
        return reason.empty() ? "it cannot be opened for writing" : reason;
    }
    sqlite3* db = db_.get();
    auto failed = [&]() {
        std::string why = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return why;
    };
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failed();
    }
    if (pendingClear_) {
        ResetOnExit reset{deleteAll_.get()};
        if (sqlite3_step(deleteAll_.get()) != SQLITE_DONE) {
            return failed();
        }
    }
    for (const auto& [key, value] : pending_) {
        if (!upsert(key, value)) {
            return failed();
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failed();
    }
    pending_.clear();
    pendingClear_ = false;
    return {};
}

void SqliteStore::flushOrSay() {
    std::string why = flush();
    if (!why.empty()) {
        unsaved(why);
    } else if (unsavedSaid_) {
        unsavedSaid_ = false;
        say("store: " + file_.string() + " takes values again; everything kept in memory is stored");
    }
}

void SqliteStore::unsaved(const std::string& why) {
    if (unsavedSaid_) {
        return;
    }
    unsavedSaid_ = true;
    say("store: cannot save to " + file_.string() + " (" + why +
        "); values are kept in memory for this run and saved once it takes them again");
    if (onUnsaved_) {
        onUnsaved_();
    }
}

void SqliteStore::say(const std::string& line) const {
    if (log_) {
        log_(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

} // namespace furrow
