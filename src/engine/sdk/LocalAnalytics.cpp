/*
 * Stores each analytics event as a row in an SQLite file and also in memory for the current run.
 * The constructor opens the file and prepares one insert statement, which logEvent() reuses; while
 * that statement is null, events stay in memory only. Trouble with the file is logged and never
 * thrown at the game. eventCounts() is independent of the class: it opens its own read-only
 * connection and sums up the stored events of all runs, and formatEventCounts() turns the result
 * into text.
 */
#include "engine/sdk/LocalAnalytics.h"

#include "engine/core/Log.h"

#include <chrono>
#include <ctime>
#include <sqlite3.h>
#include <system_error>

namespace furrow {

namespace {

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS events ("
                                     "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                     "time TEXT NOT NULL, "
                                     "name TEXT NOT NULL)";

// UTC, to the millisecond: 2026-12-22T21:25:14.123Z.
std::string utcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[40];
    std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms));
    return buf;
}

} // namespace

LocalAnalytics::LocalAnalytics(const std::filesystem::path& dataDir, CallbackQueue& callbacks, Log& log)
    : callbacks_(callbacks), log_(log), file_(analyticsFile(dataDir)) {
    std::error_code ec;
    // The error code is not checked here: if the directory is missing, opening the file fails next
    // and the log line below reports it.
    std::filesystem::create_directories(dataDir, ec);
    open(file_);
    if (damaged_) {
        // Not a database (or a damaged one): set it aside and start a fresh table.
        close();
        damaged_ = false;
        auto aside = file_;
        aside += ".damaged";
        // The connection has to be closed before the move, or it would go on using the renamed
        // file. When the rename fails nothing is reopened, and the run continues in memory.
        std::filesystem::rename(file_, aside, ec);
        if (!ec) {
            log_.line("analytics: " + file_.string() + " could not be read; moved to " + aside.string() +
                      " and started afresh");
            open(file_);
        }
    }
    if (!writable()) {
        log_.line("analytics: cannot write " + file_.string() +
                  "; events of this run are kept in memory only");
    }
}

LocalAnalytics::~LocalAnalytics() {
    // The tasks use `callbacks_` through `this`, so they must end before the members go away.
    for (auto& c : checks_) {
        c.wait();
    }
    close();
}

void LocalAnalytics::open(const std::filesystem::path& file) {
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it must still be
        // closed.
        close();
        return;
    }
    // Wait up to 2000 ms for another connection's lock instead of failing at once.
    sqlite3_busy_timeout(db_, 2000);
    if (!prepareTable()) {
        // Read before any further call on the connection can replace it. Only these two codes mean
        // the content is bad; a locked or read-only file also fails here but must not be moved
        // aside.
        int code = sqlite3_errcode(db_);
        damaged_ = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        sqlite3_finalize(insert_);
        insert_ = nullptr;
    }
}

bool LocalAnalytics::prepareTable() {
    // Each event is one committed write; WAL keeps that cheap and lets --events read meanwhile.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    return sqlite3_prepare_v2(db_, "INSERT INTO events (time, name) VALUES (?, ?)", -1, &insert_, nullptr) ==
           SQLITE_OK;
}

void LocalAnalytics::close() {
    // The statement goes first: sqlite3_close() refuses to close a connection that still has
    // unfinalized statements. Clearing both pointers makes a second call harmless, as when the
    // destructor follows a failed open.
    if (insert_) {
        sqlite3_finalize(insert_);
        insert_ = nullptr;
    }
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

void LocalAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // Taken on the calling thread, so the task never touches the database. The task only posts,
    // and `done` runs when the callback queue delivers it.
    DependencyStatus status = writable() ? DependencyStatus::Available : DependencyStatus::Failed;
    checks_.push_back(std::async(std::launch::async, [this, status, done = std::move(done)] {
        callbacks_.post([status, done] {
            if (done) {
                done(status);
            }
        });
    }));
}

void LocalAnalytics::logEvent(std::string_view name) {
    // Recorded first, so eventsThisRun() has the event whether or not the write succeeds.
    thisRun_.emplace_back(name);
    if (!insert_) {
        return;
    }
    std::string time = utcNow();
    sqlite3_bind_text(insert_, 1, time.c_str(), static_cast<int>(time.size()), SQLITE_TRANSIENT);
    // The length is passed because a string_view need not end in a zero byte. SQLITE_TRANSIENT
    // makes SQLite copy the text, so the binding does not depend on the caller's buffer.
    sqlite3_bind_text(insert_, 2, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(insert_);
    // A stepped statement must be reset before it can be bound again for the next event. The
    // result was saved first, to be judged below.
    sqlite3_reset(insert_);
    // Reported once per run, so a full disk does not add a log line for every event.
    if (rc != SQLITE_DONE && !reportedWriteError_) {
        reportedWriteError_ = true;
        log_.line("analytics: writing to " + file_.string() + " failed (" + sqlite3_errmsg(db_) +
                  "); later events may be lost from the file");
    }
}

std::vector<std::pair<std::string, int>> eventCounts(const std::filesystem::path& dataDir,
                                                     std::string* error) {
    std::vector<std::pair<std::string, int>> out;
    auto file = analyticsFile(dataDir);
    std::error_code ec;
    // No file simply means nothing was recorded: the result is empty and `error` stays untouched.
    if (!std::filesystem::exists(file, ec)) {
        return out;
    }
    sqlite3* db = nullptr;
    auto fail = [&](const std::string& why) {
        if (error) {
            *error = file.string() + ": " + why;
        }
        out.clear();
    };
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // The handle can be null if SQLite could not allocate it, hence the fixed text; closing
        // null does nothing.
        fail(db ? sqlite3_errmsg(db) : "cannot be opened");
        sqlite3_close(db);
        return out;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* q = nullptr;
    // Names come in the order they first occurred: the events start, jump, start give start 2,
    // then jump 1.
    const char* sql = "SELECT name, COUNT(*) FROM events GROUP BY name ORDER BY MIN(id)";
    if (sqlite3_prepare_v2(db, sql, -1, &q, nullptr) != SQLITE_OK) {
        fail(sqlite3_errmsg(db));
        sqlite3_close(db);
        return out;
    }
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        out.emplace_back(name ? name : "", sqlite3_column_int(q, 1));
    }
    // The loop also ends on an error. The rows read so far are then discarded, so partial counts
    // are not taken for full ones.
    if (rc != SQLITE_DONE) {
        fail(sqlite3_errmsg(db));
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    return out;
}

// One "name count" line per entry, such as "start 2", in the order given.
std::string formatEventCounts(const std::vector<std::pair<std::string, int>>& counts) {
    if (counts.empty()) {
        return "no events recorded\n";
    }
    std::string out;
    for (const auto& [name, n] : counts) {
        out += name + " " + std::to_string(n) + "\n";
    }
    return out;
}

} // namespace furrow
