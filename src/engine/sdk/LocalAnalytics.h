#pragma once
// Analytics offline: every event is appended, with the time it was logged, to the table
// `events` of analytics.db in the data folder. A folder that cannot be written is reported once;
// the run goes on and keeps its events in memory.

#include "engine/sdk/Analytics.h"
#include "engine/sdk/CallbackQueue.h"

#include <filesystem>
#include <future>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace furrow {

class Log;

inline constexpr const char* kAnalyticsFileName = "analytics.db";

inline std::filesystem::path analyticsFile(const std::filesystem::path& dataDir) {
    return dataDir / kAnalyticsFileName;
}

class LocalAnalytics final : public Analytics {
  public:
    LocalAnalytics(const std::filesystem::path& dataDir, CallbackQueue& callbacks, Log& log);
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    // Available when the table can be written, Failed otherwise.
    void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void logEvent(std::string_view name) override;
    std::vector<std::string> eventsThisRun() const override { return thisRun_; }

    bool writable() const { return insert_ != nullptr; }

  private:
    void open(const std::filesystem::path& file);
    bool prepareTable();
    void close();

    CallbackQueue& callbacks_;
    Log& log_;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    bool damaged_ = false;
    bool reportedWriteError_ = false;
    std::vector<std::string> thisRun_;
    std::vector<std::future<void>> checks_;
};

// The events recorded in the data folder with how often each was logged, in the order each was
// first logged. No file yet means no events. On a file that cannot be read, `error` says why.
std::vector<std::pair<std::string, int>> eventCounts(const std::filesystem::path& dataDir,
                                                     std::string* error = nullptr);
// One "NAME COUNT" line per event, or "no events recorded".
std::string formatEventCounts(const std::vector<std::pair<std::string, int>>& counts);

} // namespace furrow
