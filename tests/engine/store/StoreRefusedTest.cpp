// A disk that refuses writes: full in the middle of a run, full or read-only from the start.
// The file-size limit stands in for a full disk (it refuses root too, so it works in any CI);
// a read-only folder is tried as well where the test does not run as root.
#include "engine/store/SqliteStore.h"

#include "StoreTestSupport.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

using namespace furrow;
using furrow::test::LogLines;
using furrow::test::rawSql;
using furrow::test::TempDir;

namespace {

// Every write that would grow a file past the limit fails as on a full disk.
class FullDisk {
  public:
    FullDisk() {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit none = previous_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }

  private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};

class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(std::filesystem::path dir) : dir_(std::move(dir)) {
        std::filesystem::permissions(dir_,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    ~ReadOnlyFolder() { std::filesystem::permissions(dir_, std::filesystem::perms::owner_all); }

  private:
    std::filesystem::path dir_;
};

std::vector<std::string> onDisk(const std::filesystem::path& file) {
    return rawSql(file, "SELECT key || '=' || value FROM prefs ORDER BY key");
}

std::size_t linesWith(const LogLines& log, const std::string& part) {
    return std::count_if(log.lines.begin(), log.lines.end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(StoreRefused, ADiskThatFillsKeepsValuesForTheRunAndSavesThemWhenSpaceReturns) {
    TempDir dir;
    auto file = dir.path() / "prefs.db";
    LogLines log;
    int notices = 0;
    SqliteStore store(file, log.sink());
    store.onUnsaved([&] { ++notices; });
    store.set("coins", 1);
    store.set("gone", 9);
    ASSERT_TRUE(store.durable());
    {
        FullDisk full;
        store.set("coins", 5);
        store.set("stars", 3);
        store.clearAll();
        store.set("coins", 6);
        store.checkpoint();
    }
    EXPECT_FALSE(store.durable());
    EXPECT_EQ(store.get("coins"), 6);
    EXPECT_FALSE(store.has("stars"));
    EXPECT_FALSE(store.has("gone"));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(linesWith(log, "cannot save to " + file.string()), 1u);
    EXPECT_EQ(onDisk(file), (std::vector<std::string>{"coins=1", "gone=9"}));

    // Space again: the next store writes everything kept.
    store.set("level", 2);
    EXPECT_TRUE(store.durable());
    EXPECT_EQ(linesWith(log, "takes values again"), 1u);
    EXPECT_EQ(onDisk(file), (std::vector<std::string>{"coins=6", "level=2"}));

    // And a second spell of a full disk is said again.
    {
        FullDisk full;
        store.set("coins", 7);
    }
    EXPECT_EQ(notices, 2);
    store.checkpoint();
    EXPECT_TRUE(store.durable());
    EXPECT_EQ(SqliteStore(file, log.sink()).get("coins"), 7);
}

TEST(StoreRefused, AStoreThatCanOnlyBeReadIsRead) {
    struct Way {
        const char* name;
        std::function<std::shared_ptr<void>(const std::filesystem::path& dir)> refuse;
    };
    std::vector<Way> ways = {
        {"full disk at start",
         [](const auto&) {
             return std::make_shared<FullDisk>();
         }},
    };
    if (geteuid() != 0) { // permissions do not stop root
        ways.push_back({"read-only folder", [](const auto& d) {
                            return std::make_shared<ReadOnlyFolder>(d);
                        }});
    }
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        TempDir dir;
        auto file = dir.path() / "prefs.db";
        LogLines log;
        {
            SqliteStore first(file, log.sink());
            first.set("coins", 120);
            first.set("LevelReal", 4);
        }
        int notices = 0;
        {
            auto refused = way.refuse(dir.path());
            SqliteStore store(file, log.sink());
            store.onUnsaved([&] { ++notices; });
            EXPECT_FALSE(store.persistent());
            EXPECT_EQ(store.get("coins"), 120);
            EXPECT_EQ(store.get("LevelReal"), 4);
            store.set("coins", 170);
            EXPECT_EQ(store.get("coins"), 170);
            EXPECT_FALSE(store.durable());
            EXPECT_EQ(notices, 1);
            refused.reset();

            store.set("LevelReal", 5);
            EXPECT_TRUE(store.durable());
            EXPECT_TRUE(store.persistent());
        }
        EXPECT_EQ(onDisk(file), (std::vector<std::string>{"LevelReal=5", "coins=170"}));
        EXPECT_EQ(linesWith(log, "cannot write " + file.string()), 1u);
    }
}

} // namespace
