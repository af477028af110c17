#include "engine/store/SqliteStore.h"

#include "StoreTestSupport.h"

#include <csignal>
#include <cstdint>
#include <map>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace furrow;
using furrow::test::rawSql;
using furrow::test::TempDir;

namespace {

constexpr int kKeys = 40;

std::string keyFor(std::int64_t i) {
    return "k" + std::to_string(i % kKeys);
}

// The writer: stores i under keyFor(i) for i = first, first + 1, ... and acknowledges each
// stored i through the pipe. It folds the journal now and then, so kills land there too.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, std::int64_t first, int ackFd) {
    // Any complaint from the store means something went unstored: stop without acknowledging.
    SqliteStore store(file, [](const std::string&) { _exit(3); });
    for (std::int64_t i = first;; ++i) {
        store.set(keyFor(i), static_cast<std::int32_t>(i));
        if (i % 97 == 0) {
            store.checkpoint();
        }
        if (write(ackFd, &i, sizeof i) != sizeof i) {
            _exit(4);
        }
    }
}

bool readAck(int fd, std::int64_t& out) {
    auto* bytes = reinterpret_cast<char*>(&out);
    std::size_t got = 0;
    while (got < sizeof out) {
        ssize_t n = read(fd, bytes + got, sizeof out - got);
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

TEST(StoreKill, EveryAcknowledgedValueSurvivesSigkill) {
    TempDir dir;
    std::filesystem::path file = dir.path() / "prefs.db";
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    std::map<std::string, std::int32_t> expected; // what the store must hold after each round
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::int64_t first = static_cast<std::int64_t>(round) * 10'000'000;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(file, first, fds[1]);
        }
        close(fds[1]);

        // Kill after a random number of acknowledgements; the writer runs on meanwhile, so the
        // kill lands at an arbitrary point of a write or a checkpoint.
        std::int64_t killAfter = std::uniform_int_distribution<std::int64_t>(1, 4000)(rng);
        std::int64_t ack = 0;
        std::int64_t acks = 0;
        std::int64_t last = first - 1;
        std::map<std::string, std::int32_t> acked;
        while (acks < killAfter && readAck(fds[0], ack)) {
            acked[keyFor(ack)] = static_cast<std::int32_t>(ack);
            last = ack;
            ++acks;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped on its own with status " << status;
        while (readAck(fds[0], ack)) { // acknowledged before the kill, still in the pipe
            ASSERT_EQ(ack, last + 1);
            acked[keyFor(ack)] = static_cast<std::int32_t>(ack);
            last = ack;
        }
        close(fds[0]);
        ASSERT_GE(last, first);

        ASSERT_EQ(rawSql(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        for (const auto& [key, value] : acked) {
            expected[key] = value;
        }
        test::LogLines log;
        SqliteStore store(file, log.sink());
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        // The one write the writer may have finished but not yet acknowledged.
        std::string unacked = keyFor(last + 1);
        for (int k = 0; k < kKeys; ++k) {
            std::string key = keyFor(k);
            std::int32_t stored = store.getOr(key, -1);
            if (key == unacked && stored == static_cast<std::int32_t>(last + 1)) {
                expected[key] = stored;
                continue;
            }
            auto want = expected.find(key);
            EXPECT_EQ(stored, want == expected.end() ? -1 : want->second) << key;
        }
        ASSERT_FALSE(testing::Test::HasFailure());
    }
    for (const auto& name : dir.entries()) {
        EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;
    }
}

} // namespace
