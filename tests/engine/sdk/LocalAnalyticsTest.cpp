/*
 * Checks the on-disk event recorder from both ends: events go in through logEvent and come back
 * either by raw SQL on the events table or through eventCounts and formatEventCounts. Every test
 * has its own temporary folder, so no test sees another's file. The storage tests need only a
 * CallbackQueue and a Log. The two that call checkAndFixDependencies also need a World, because
 * the answer is queued in the SDK's callbacks and reaches the caller only when World::frame runs.
 */
#include "engine/sdk/LocalAnalytics.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/SdkServices.h"
#include "support/TempDir.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <regex>
#include <sqlite3.h>
#include <thread>

using namespace furrow;
using ::testing::HasSubstr;
using Counts = std::vector<std::pair<std::string, int>>;

namespace {

struct Row {
    std::string time;
    std::string name;
};

// Reads the table through its own read-only connection, independent of the code under test.
// Without the create flag SQLite does not make a missing file, so a recorder that wrote nothing
// shows up as a failed expectation.
std::vector<Row> rows(const std::filesystem::path& dir) {
    sqlite3* db = nullptr;
    std::vector<Row> out;
    EXPECT_EQ(sqlite3_open_v2(analyticsFile(dir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT time, name FROM events ORDER BY id", -1, &q, nullptr),
              SQLITE_OK);
    // A failed prepare leaves q null, which skips the loop and returns an empty list; finalizing a
    // null statement does nothing.
    while (q && sqlite3_step(q) == SQLITE_ROW) {
        out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                       reinterpret_cast<const char*>(sqlite3_column_text(q, 1))});
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    return out;
}

std::string allLines(Log& log) {
    std::string out;
    for (const auto& l : log.recent()) {
        out += l + "\n";
    }
    return out;
}

} // namespace

TEST(LocalAnalytics, EventsGoToTheTableWithTheirTime) {
    testsupport::TempDir dir;
    CallbackQueue q;
    Log log;
    log.setEcho(false);
    {
        // The inner scope is the first run: the recorder is destroyed before the table is read and
        // before a second one opens the same folder.
        LocalAnalytics a(dir.path(), q, log);
        EXPECT_TRUE(a.writable());
        a.logEvent("A_001_ShopVisit");
        a.logEvent("D_004_LevelNumber12Start");
        a.logEvent("A_001_ShopVisit");
        EXPECT_EQ(a.eventsThisRun(), (std::vector<std::string>{"A_001_ShopVisit", "D_004_LevelNumber12Start",
                                                               "A_001_ShopVisit"}));
    }
    auto r = rows(dir.path());
    // An assertion that stops the test, because r[0] and r[1] are indexed below.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].name, "D_004_LevelNumber12Start");
    // regex_match has to consume the whole string, so exactly three fractional digits and the
    // closing Z are required.
    EXPECT_TRUE(std::regex_match(r[0].time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
        << r[0].time;

    // A later run appends; its own list starts empty.
    LocalAnalytics again(dir.path(), q, log);
    EXPECT_TRUE(again.eventsThisRun().empty());
    again.logEvent("A_001_Exit");
    std::string error;
    // The order is not alphabetical, which would put A_001_Exit first; it comes last, as the event
    // logged last. The total of 2 for A_001_ShopVisit stems from the first run, and again is still
    // open while the counts are read.
    EXPECT_EQ(eventCounts(dir.path(), &error),
              (Counts{{"A_001_ShopVisit", 2}, {"D_004_LevelNumber12Start", 1}, {"A_001_Exit", 1}}));
    EXPECT_EQ(error, "");
    EXPECT_EQ(formatEventCounts(eventCounts(dir.path())),
              "A_001_ShopVisit 2\nD_004_LevelNumber12Start 1\nA_001_Exit 1\n");
    EXPECT_TRUE(allLines(log).empty()) << allLines(log);
}

TEST(LocalAnalytics, NoFileMeansNoEvents) {
    testsupport::TempDir dir;
    std::string error;
    // The folder itself is absent here. That counts as "nothing recorded yet", so the error text
    // stays empty, unlike for the damaged file in the next test.
    EXPECT_TRUE(eventCounts(dir.path() / "never", &error).empty());
    EXPECT_EQ(error, "");
    EXPECT_EQ(formatEventCounts({}), "no events recorded\n");
}

TEST(LocalAnalytics, DamagedFileIsSetAsideAndCountsSayWhy) {
    testsupport::TempDir dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // eventCounts looks at it.
    std::ofstream(analyticsFile(dir.path())) << "this is not a database, just some text that is long enough";
    std::string error;
    EXPECT_TRUE(eventCounts(dir.path(), &error).empty());
    EXPECT_THAT(error, HasSubstr(analyticsFile(dir.path()).string()));

    CallbackQueue q;
    Log log;
    log.setEcho(false);
    // The bad file is still in place at this point, so the eventCounts call above only reported
    // it; moving it aside is done when the recorder is constructed.
    LocalAnalytics a(dir.path(), q, log);
    EXPECT_TRUE(a.writable());
    EXPECT_THAT(allLines(log), HasSubstr("could not be read; moved to"));
    EXPECT_TRUE(std::filesystem::exists(analyticsFile(dir.path()).string() + ".damaged"));
    a.logEvent("A_001_Setting");
    EXPECT_EQ(eventCounts(dir.path()), (Counts{{"A_001_Setting", 1}}));
}

TEST(LocalAnalytics, UnwritableFolderKeepsEventsInMemoryAndFailsTheCheck) {
    testsupport::TempDir dir;
    auto blocker = dir.path() / "file";
    // A plain file where a parent folder is needed makes creating "file/data" fail for root as
    // well, which permissions would not.
    std::ofstream(blocker) << "x";
    World w;
    w.log().setEcho(false);
    SdkServices& sdk = SdkServices::install(w);
    // The recorder gets the SDK's own callback queue, since that is the one w.frame delivers from.
    // Ownership moves into sdk, and a refers to the object held there.
    auto& a = sdk.setAnalytics(std::make_unique<LocalAnalytics>(blocker / "data", sdk.callbacks(), w.log()));
    EXPECT_FALSE(a.writable());
    EXPECT_THAT(allLines(w.log()), HasSubstr("events of this run are kept in memory only"));
    a.logEvent("A_001_Exit");
    EXPECT_EQ(a.eventsThisRun(), (std::vector<std::string>{"A_001_Exit"}));

    std::optional<DependencyStatus> status;
    a.checkAndFixDependencies([&](DependencyStatus s) { status = s; });
    // The result is posted from another thread. Running the frame before it is queued would
    // deliver nothing and leave status empty.
    while (sdk.callbacks().pending() == 0) {
        std::this_thread::yield();
    }
    w.frame(0.01f);
    EXPECT_EQ(status, DependencyStatus::Failed);
}

TEST(LocalAnalytics, CheckReportsOnTheMainThreadInAFrame) {
    testsupport::TempDir dir;
    World w;
    w.log().setEcho(false);
    SdkServices& sdk = SdkServices::install(w);
    auto& a = sdk.setAnalytics(std::make_unique<LocalAnalytics>(dir.path(), sdk.callbacks(), w.log()));
    std::optional<DependencyStatus> status;
    // Set inside the callback if it runs while inFrame is still false, which catches a direct call
    // from the background task or from checkAndFixDependencies itself.
    bool outsideFrame = false;
    bool inFrame = false;
    a.checkAndFixDependencies([&](DependencyStatus s) {
        status = s;
        outsideFrame = !inFrame;
    });
    // The background task posts; nothing runs until a frame delivers it.
    while (sdk.callbacks().pending() == 0) {
        std::this_thread::yield();
    }
    // The result is already queued here, so an empty status proves that posting alone does not run
    // the callback.
    EXPECT_FALSE(status);
    inFrame = true;
    w.frame(0.01f);
    EXPECT_EQ(status, DependencyStatus::Available);
    EXPECT_FALSE(outsideFrame);
}
