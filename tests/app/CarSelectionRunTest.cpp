// The vehicle selection through the real binary and the game's own content: a stored ground
// level opens "CarSelection", a tractor is bought with the coins of the first levels, started,
// and driven in the level scene.

#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string binary() {
    const char* bin = std::getenv("FURROW_BIN");
    return bin ? bin : "furrowdale";
}

std::vector<std::string> drive(const std::filesystem::path& dataDir, const std::string& script) {
    std::ofstream(dataDir / "in.txt") << script;
    const std::string cmd = binary() +
                            " --headless --drive --scene CarSelection --frame-time 0.02 --data-dir " +
                            dataDir.string() + " < " + (dataDir / "in.txt").string() + " > " +
                            (dataDir / "out.txt").string() + " 2> " + (dataDir / "err.txt").string();
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream out(dataDir / "out.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(CarSelectionRun, ATractorBoughtOnTheScreenIsTheOneTheLevelDrives) {
    furrow::testsupport::TempDir temp{"furrowdale-carselection"};
    // What the level map leaves for level 2, and the coins of levels 1 and 2.
    auto lines = drive(temp.path(), "pref-set LevelReal 2\n"
                                    "pref-set LevelScene 2\n"
                                    "pref-set OtherThanAttach 2\n"
                                    "pref-set coins 150\n"
                                    "load CarSelection\n"
                                    "step 2\n"
                                    "active Canvas/Start\n"
                                    "click Canvas/Next\n"
                                    "active Canvas/Start\n"
                                    "text Canvas/Price/Amount\n"
                                    "click Canvas/Unlock\n"
                                    "pref coins\n"
                                    "pref gadi1\n"
                                    "click Canvas/Start\n"
                                    "active Recommendation\n"
                                    "click Recommendation/Panel/Mine\n"
                                    "pref car\n"
                                    "wait 10.4\n"
                                    "scene\n"
                                    "wait 0.2\n"
                                    "scene\n"
                                    "step 2\n"
                                    "vehicle\n"
                                    "hold throttle\n"
                                    "wait 4\n"
                                    "vehicle\n"
                                    "events\n"
                                    "quit\n");
    ASSERT_EQ(lines.size(), 28u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[6], "ok true");  // tractor 0 is open on a fresh install
    EXPECT_EQ(lines[8], "ok false"); // tractor 1 is locked
    EXPECT_EQ(lines[9], "ok 100");   // its price
    EXPECT_EQ(lines[11], "ok 50");   // 150 - 100
    EXPECT_EQ(lines[12], "ok 2");    // unlocked
    EXPECT_EQ(lines[14], "ok true"); // tractor 0 is recommended and open: the screen asks
    EXPECT_EQ(lines[16], "ok 1");    // "car"
    EXPECT_EQ(lines[18], "ok CarSelection");
    EXPECT_EQ(lines[20], "ok 2");
    EXPECT_THAT(lines[22], ::testing::StartsWith("ok Vehicles/Tractor1 "));
    // Driven: under way after a few seconds of throttle.
    ASSERT_THAT(lines[25], ::testing::StartsWith("ok Vehicles/Tractor1 "));
    const double speed = std::stod(lines[25].substr(std::string("ok Vehicles/Tractor1 ").size()));
    EXPECT_GT(speed, 5.0) << lines[25];
    EXPECT_THAT(lines[26], ::testing::HasSubstr("C_003_TractorNumber1Purchased"));
}
