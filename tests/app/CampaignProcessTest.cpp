// The campaign as outside scripts run it: the real binary's lines and exit code.

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// ctest sets FURROW_BIN to the built game.
std::string binary() {
    const char* bin = std::getenv("FURROW_BIN");
    return bin ? bin : "furrowdale";
}

struct Outcome {
    int exitCode = -1;
    std::vector<std::string> lines; // standard output
};

Outcome run(const std::filesystem::path& dir, const std::string& args, const std::string& input = "") {
    std::ofstream(dir / "in.txt") << input;
    const std::string cmd = binary() + " " + args + " < " + (dir / "in.txt").string() + " > " +
                            (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
    Outcome r;
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream out(dir / "out.txt");
    for (std::string line; std::getline(out, line);) {
        r.lines.push_back(line);
    }
    return r;
}

TEST(CampaignProcess, ExitsZeroOnlyOnceLevelFiftyIsCleared) {
    furrow::testsupport::TempDir temp{"furrowdale-campaign-cli"};
    const auto& dir = temp.path();
    const std::string data = " --data-dir " + (dir / "data").string();

    EXPECT_EQ(run(dir, "--headless --campaign" + data).exitCode, 2) << "it goes with --autoplay";
    EXPECT_EQ(run(dir, "--headless --autoplay --campaign --level 3" + data).exitCode, 2);

    // Progress up to the last level: the campaign plays on from there, to the end of the game.
    ASSERT_EQ(run(dir, "--headless --drive" + data, "pref-set clear 50\nquit\n").exitCode, 0);
    Outcome last = run(dir, "--headless --autoplay --campaign --frame-time 0.0333" + data);
    EXPECT_EQ(last.exitCode, 0);
    ASSERT_EQ(last.lines.size(), 2u);
    EXPECT_EQ(last.lines[0].rfind("level 50  scene 10  vehicle ", 0), 0u) << last.lines[0];
    EXPECT_NE(last.lines[0].find("  cleared"), std::string::npos) << last.lines[0];
    EXPECT_EQ(last.lines[1], "campaign: level 50 cleared (1 level played)");

    // Content without the game's screens: no level ever begins, and the run ends all the same.
    Outcome none = run(
        dir, "--headless --autoplay --campaign --frame-time 0.1 --content " FURROW_FIXTURES "/app" + data);
    EXPECT_EQ(none.exitCode, 1);
    ASSERT_FALSE(none.lines.empty());
    EXPECT_EQ(none.lines.back().rfind("campaign: stopped in scene ", 0), 0u) << none.lines.back();
}

} // namespace
