#pragma once

#include "engine/core/IntStore.h"
#include "engine/store/SqliteHandle.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace furrow {

class Log;

// The integer store on an SQLite file. The journal runs in WAL mode with synchronous NORMAL and
// every set is its own committed write: a killed process loses nothing that was stored, and a
// power cut loses at most the last moments, never the file.
//
// Opening never fails. A file that is not a store, or is damaged, is moved aside with one log
// line and a fresh store takes its place. A file that can be read but not written (a read-only
// folder, a full disk) is read; one that cannot be opened at all (a file where the folder should
// be) leaves the store empty. A stored value that is not a 32-bit integer reads as absent and is
// named in the log.
//
// A value that cannot reach the disk is kept in memory for the run and reads back as stored; the
// first such failure is said once in the log and through onUnsaved (the game shows a toast), and
// every later store and checkpoint tries again to write everything kept, until the disk takes it.
//
// Main thread only: the prepared statements are shared by every call.
class SqliteStore final : public IntStore {
  public:
    using LogSink = std::function<void(const std::string&)>;

    // file's folder is created when missing.
    explicit SqliteStore(std::filesystem::path file, LogSink log = {});
    SqliteStore(std::filesystem::path file, Log& log);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int32_t getOr(std::string_view key, std::int32_t fallback) const override;
    bool has(std::string_view key) const override;
    void set(std::string_view key, std::int32_t value) override;
    void clearAll() override;
    // A passive checkpoint: folds what it can of the journal into the file without waiting.
    void checkpoint() override;

    const std::filesystem::path& file() const { return file_; }
    // False while the file cannot be written.
    bool persistent() const { return writable_; }
    bool durable() const override { return pending_.empty() && !pendingClear_; }
    // Called once each time stores start failing to reach the disk.
    void onUnsaved(std::function<void()> notice) { onUnsaved_ = std::move(notice); }

  private:
    enum class Verdict { Ok, Damaged, Unavailable };
    struct Attempt {
        Verdict verdict;
        std::string reason;
    };

    Attempt attach(const std::string& path);
    Attempt checkLayout(bool& fresh);
    Attempt createLayout();
    Attempt prepareStatements();
    static Attempt failure(int rc, const std::string& message);
    void detach();
    bool openReadOnly();
    bool reopenForWriting(std::string& reason);
    bool upsert(std::string_view key, std::int32_t value);
    // Writes every value kept in memory in one transaction; the reason when it could not.
    std::string flush();
    void flushOrSay();
    void unsaved(const std::string& why);
    std::optional<std::int32_t> read(std::string_view key) const;
    void say(const std::string& line) const;

    std::filesystem::path file_;
    LogSink log_;
    bool writable_ = false;
    SqliteDb db_;
    // Declared after db_: statements are finalized before the connection closes.
    SqliteStatement select_;
    SqliteStatement upsert_;
    SqliteStatement deleteAll_;
    mutable std::set<std::string, std::less<>> reportedBadKeys_;
    std::map<std::string, std::int32_t, std::less<>> pending_; // stored, not yet on disk
    bool pendingClear_ = false;                                // a clear not yet on disk
    bool unsavedSaid_ = false;
    std::function<void()> onUnsaved_;
};

} // namespace furrow
