// The vehicle selection through the real binary and the game's own content: a stored ground
// level opens "CarSelection", a tractor is bought with the coins of the first levels, started,
// and driven in the level scene. Screenshots at 1280x720 and at a phone's 780x360 are checked by
// their pixels.

#include "engine/render/Png.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// FURROW_BIN names the binary to run. When it is not set, the bare name is left to the shell that
// std::system starts, which looks it up in PATH.
std::string binary() {
    const char* bin = std::getenv("FURROW_BIN");
    return bin ? bin : "furrowdale";
}

// Plays one script through a new process and returns its standard output, one string per line.
// With a frame time of 0.02 s, a wait of 0.2 comes to 10 frames.
std::vector<std::string> drive(const fs::path& dataDir, const std::string& script) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the shell opens it as input.
    std::ofstream(dataDir / "in.txt") << script;
    const std::string cmd =
        "SDL_VIDEODRIVER=offscreen " + binary() +
        " --headless --drive --no-ads --scene CarSelection --frame-time 0.02 --data-dir " + dataDir.string() +
        " < " + (dataDir / "in.txt").string() + " > " + (dataDir / "out.txt").string() + " 2> " +
        (dataDir / "err.txt").string();
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream out(dataDir / "out.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) {
        lines.push_back(line);
    }
    return lines;
}

furrow::Bitmap readShot(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    furrow::Bitmap shot = furrow::decodePng(bytes, error);
    // A missing file reaches the decoder as no bytes. A fatal ASSERT cannot be used in a function
    // that returns a value, so the callers check the size before they look at pixels.
    EXPECT_FALSE(shot.empty()) << path << ": " << error;
    return shot;
}

// Share of the pixels in the box (rows from the top) that pass `test`.
template <class Test>
double share(const furrow::Bitmap& img, int x0, int y0, int x1, int y1, Test test) {
    // x1 and y1 are exclusive: the box from 1072, 26 to 1110, 64 covers 38 x 38 = 1444 pixels, so
    // a share above 0.3 needs at least 434 hits.
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            hits += test(img.at(x, y)) ? 1 : 0;
            ++all;
        }
    }
    return all ? static_cast<double>(hits) / all : 0;
}

} // namespace

// The process opens CarSelection before the script has stored anything. The script therefore loads
// the scene again after its pref-set lines, so that the screen starts with level 2 and 150 coins
// in the store.
TEST(CarSelectionRun, ATractorBoughtOnTheScreenIsTheOneTheLevelDrives) {
    furrow::testsupport::TempDir temp{"furrowdale-carselection"};
    const fs::path wide = temp.path() / "wide.png";
    const fs::path phone = temp.path() / "phone.png";
    // What the level map leaves for level 2, and the coins of levels 1 and 2.
    auto lines = drive(temp.path(), "pref-set LevelReal 2\n"
                                    "pref-set LevelScene 2\n"
                                    "pref-set OtherThanAttach 2\n"
                                    "pref-set coins 150\n"
                                    "load CarSelection\n"
                                    "step 2\n"
                                    "screenshot " +
                                        wide.string() +
                                        "\n"
                                        "active Canvas/Start\n"
                                        "click Canvas/Next\n"
                                        "screenshot " +
                                        phone.string() +
                                        " 780 360\n"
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
    // One answer for each of the thirty commands. This check has to be fatal and come first,
    // because the reads below index the lines without a bounds check.
    ASSERT_EQ(lines.size(), 30u) << ::testing::PrintToString(lines);
    // Skips the answers to the four pref-set lines, to load and to step; index 6 is the first
    // screenshot.
    std::size_t i = 6;
    // Hands out the answers in script order. An answer that is not checked must still be taken, or
    // the later checks slip by one, and a command added to the script needs a call here. The calls
    // below end at index 28, so the answer to quit stays unread.
    auto next = [&] {
        return lines[i++];
    };
    EXPECT_EQ(next().rfind("ok ", 0), 0u) << "wide screenshot";
    EXPECT_EQ(next(), "ok true") << "tractor 0 is open on a fresh install";
    next(); // click
    EXPECT_EQ(next().rfind("ok ", 0), 0u) << "phone screenshot";
    EXPECT_EQ(next(), "ok false") << "tractor 1 is locked";
    EXPECT_EQ(next(), "ok 100") << "its price";
    next(); // click
    EXPECT_EQ(next(), "ok 50") << "150 - 100";
    EXPECT_EQ(next(), "ok 2") << "unlocked";
    next(); // click
    EXPECT_EQ(next(), "ok true") << "tractor 0 is recommended and open: the screen asks";
    next(); // click
    EXPECT_EQ(next(), "ok 1") << "car";
    next(); // wait
    // 10.4 s falls just short of the delay and the further 0.2 s makes 10.6 s, so the two scene
    // checks bracket the change.
    EXPECT_EQ(next(), "ok CarSelection") << "the screen stays until 10.5 s after the start";
    next(); // wait
    EXPECT_EQ(next(), "ok 2");
    next(); // step
    EXPECT_THAT(next(), ::testing::StartsWith("ok Vehicles/Tractor1 "));
    next(); // hold
    next(); // wait
    const std::string driven = next();
    ASSERT_THAT(driven, ::testing::StartsWith("ok Vehicles/Tractor1 "));
    // stod stops at the end of the number, so text that follows the speed does not matter.
    EXPECT_GT(std::stod(driven.substr(std::string("ok Vehicles/Tractor1 ").size())), 5.0) << driven;
    EXPECT_THAT(next(), ::testing::HasSubstr("C_003_TractorNumber1Purchased"));

    // 1280x720: a green start button bottom right, the red tractor in the middle, a gold coin
    // top right.
    auto green = [](furrow::Rgba8 p) {
        return p.g > p.r + 60 && p.g > p.b + 60;
    };
    auto red = [](furrow::Rgba8 p) {
        return p.r > 150 && p.r > 2 * p.g && p.r > 2 * p.b;
    };
    auto gold = [](furrow::Rgba8 p) {
        return p.r > 200 && p.g > 150 && p.b < 90;
    };
    auto amber = [](furrow::Rgba8 p) {
        // Overlaps with gold: 230, 170, 60 passes both. The upper limit on green turns away a
        // yellow such as 250, 220, 40, which gold accepts.
        return p.r > 200 && p.g > 120 && p.g < 200 && p.b < 80;
    };
    furrow::Bitmap shot = readShot(wide);
    ASSERT_EQ(shot.width, 1280);
    EXPECT_GT(share(shot, 930, 595, 1240, 690, green), 0.6) << "the start button";
    EXPECT_GT(share(shot, 420, 200, 860, 520, red), 0.1) << "the tractor on the turntable";
    EXPECT_GT(share(shot, 1072, 26, 1110, 64, gold), 0.3) << "the coin of the balance";
    // 780x360, tractor 1 locked: the amber unlock button and the price tag fit the small screen.
    furrow::Bitmap small = readShot(phone);
    ASSERT_EQ(small.width, 780);
    ASSERT_EQ(small.height, 360);
    EXPECT_GT(share(small, 610, 300, 760, 345, amber), 0.6) << "the unlock button";
    EXPECT_GT(share(small, 640, 254, 662, 276, gold), 0.3) << "the coin of the price";
}
