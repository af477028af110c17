// The real binary under the driver, on a fixture scene: what outside scripts see.

#include "engine/audio/WaveFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ctest sets FURROW_BIN to the built game.
std::string binary() {
    const char* bin = std::getenv("FURROW_BIN");
    // With the variable unset, the shell looks the bare name up in PATH.
    return bin ? bin : "furrowdale";
}

// Runs the game with a script on standard input; returns its standard output lines.
std::vector<std::string> drive(const std::filesystem::path& dataDir, const std::string& script,
                               const std::string& scene = "yard", const std::string& extra = "") {
    // The three stream files get a folder of their own inside the data folder. A second call with
    // the same dataDir overwrites them but finds the values stored by the first run, which the
    // tests of saved progress rely on.
    auto dir = dataDir / "io";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in.txt") << script;
    std::string cmd = binary() + " --headless --drive --scene " + scene + " --frame-time 0.02" +
                      " --content " FURROW_FIXTURES "/app --data-dir " + dataDir.string() + " " + extra +
                      " < " + (dir / "in.txt").string() + " > " + (dir / "out.txt").string() + " 2> " +
                      (dir / "err.txt").string();
    // Zero is expected even when commands were answered with an error, and also when the script
    // just ends without quit, as several scripts below do.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream out(dir / "out.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(DriverProcess, ScriptedRunOnAFixtureScene) {
    furrow::testsupport::TempDir temp{"furrowdale-driver"};
    const std::filesystem::path& data = temp.path();
    auto lines = drive(data, "scene\n"
                             "find Cart\n"
                             "step 50\n"
                             "get Yard/Cart PathMover.speed\n"
                             "active //Shed\n"
                             "pref-set coins 300\n"
                             "load field\n"
                             "scene\n"
                             "load nowhere\n"
                             "scene\n"
                             "bogus\n"
                             "quit\n"
                             "scene\n");
    // Thirteen commands but twelve answers: the scene after quit is never answered. The frame
    // counter already stands at 1 when step 50 begins, hence 51. The failed load leaves field as
    // the current scene, as the next answer shows.
    std::vector<std::string> expected = {
        "ok yard",
        "ok Yard/Cart",
        "ok 51",
        "ok 5.0",
        "ok false",
        "ok",
        "ok field",
        "ok field",
        "error cannot load scene 'nowhere'",
        "ok field",
        "error unknown command 'bogus'",
        "ok",
    };
    EXPECT_EQ(lines, expected);

    // The stored value outlives the run.
    lines = drive(data, "pref coins\npref clear\n");
    // A second process on the same data folder reads the coins back. The key clear was never
    // written, so it is reported as absent rather than as a number.
    EXPECT_EQ(lines, (std::vector<std::string>{"ok 300", "ok absent"}));
}

// A full disk: every file the game writes is held at no bytes (the shell's file-size limit, with
// its signal ignored so writes fail as on a full disk). Answers and the log come through pipes.
TEST(DriverProcess, AFullDiskIsToldToThePlayerAndTheValueKeptForTheRun) {
    furrow::testsupport::TempDir temp{"furrowdale-full"};
    // The order inside sh matters: the ignored signal and the size limit are set first and both
    // carry over through exec into the game. The doubled backslashes leave \n for printf to turn
    // into line ends.
    std::string cmd =
        "printf 'pref-set coins 5\\npref coins\\nlog\\n' | sh -c 'trap \"\" XFSZ; ulimit -f 0; exec " +
        binary() + " --headless --drive --scene yard --content " FURROW_FIXTURES "/app --data-dir " +
        temp.path().string() + " 2>/dev/null' | cat";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    // Reads to the end of the output before pclose, so the writing side is not cut off. Blocks can
    // split a line anywhere, so the text is searched only once it is complete.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    EXPECT_EQ(pclose(pipe), 0) << cmd;
    EXPECT_NE(out.find("error pref-set: coins is kept for this run only"), std::string::npos) << out;
    // The line ends on both sides make this match a whole answer, so that 50 would not pass for 5.
    EXPECT_NE(out.find("\nok 5\n"), std::string::npos) << out;
    EXPECT_NE(out.find("toast: Progress cannot be saved"), std::string::npos) << out;
}

TEST(DriverProcess, ControlsAndInputs) {
    furrow::testsupport::TempDir temp{"furrowdale-controls"};
    const std::filesystem::path& data = temp.path();
    auto lines = drive(data, "text Canvas/Label\n"
                             "get Yard/Cart PathMover.speed\n"
                             "click Canvas/Stop\n"
                             "click Canvas/Locked\n"
                             "click Yard/Cart\n"
                             "toggle Canvas/Music\n"
                             "toggle Canvas/Stop\n"
                             "slide Canvas/Speed 0.5\n"
                             "get Yard/Cart Animator.speed\n"
                             "slide Canvas/Speed 7\n"
                             "slide Canvas/Speed fast\n"
                             "hold throttle\n"
                             "release throttle\n"
                             "events\n");
    // slide answers with the value the slider took, not the one asked for: 7 comes back as 2.0.
    // The 0.5 set before it shows up in the cart's Animator.speed, so moving the control through
    // the driver also runs what is attached to it.
    std::vector<std::string> expected = {
        "ok Hello yard",
        "ok 5.0",
        "ok",
        "error 'Canvas/Locked' is not an active, interactable control",
        "error 'Yard/Cart' is not an active, interactable control",
        "ok false",
        "error object 'Canvas/Stop' has no Toggle",
        "ok 0.5",
        "ok 0.5",
        "ok 2.0",
        "error slide: 'fast' is not a number",
        "ok",
        "ok",
        "ok []",
    };
    EXPECT_EQ(lines, expected);
}

// "ok <path> <km/h> [x,y,z]" -> km/h
float speedOf(const std::string& answer) {
    std::istringstream in(answer);
    std::string ok, path;
    // Stays at -1 when the answer ends before a speed, as in "ok none".
    float kmh = -1;
    in >> ok >> path >> kmh;
    return kmh;
}

TEST(DriverProcess, DrivesATractorWithHeldInputs) {
    furrow::testsupport::TempDir temp{"furrowdale-drive"};
    const std::filesystem::path& data = temp.path();
    auto lines = drive(data,
                       "vehicle\n"
                       "hold throttle\n"
                       "wait 3\n"
                       "vehicle\n"
                       "release throttle\n"
                       "hold brake\n"
                       "wait 0.5\n"
                       "vehicle\n"
                       "release brake\n"
                       "call :Vehicle Vehicle.SetSpeed 0\n"
                       "step 1\n"
                       "vehicle\n",
                       "drive");
    // Index n answers command n of the script, counted from 0: 3 is the speed after 3 s of
    // throttle, 7 after half a second of braking, 11 one frame after SetSpeed 0. The size check
    // guards these reads.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0].rfind("ok Tractor 0.0 ", 0), 0u) << lines[0];
    EXPECT_GT(speedOf(lines[3]), 20.0f) << lines[3];
    EXPECT_LT(speedOf(lines[7]), speedOf(lines[3]) - 3.0f) << lines[7];         // braking
    EXPECT_LT(speedOf(lines[11]), 0.5f) << lines[11];                           // stopped dead
    EXPECT_EQ(drive(data, "vehicle\n"), (std::vector<std::string>{"ok none"})); // the yard has none
}

// Only exit codes are compared here, as the output is discarded. 51 is one past the last level,
// and the two content folders show that the check accepts one and rejects the other.
TEST(DriverProcess, CommandLineErrorsGiveTheUsageLine) {
    std::string bin = binary();
    EXPECT_NE(std::system((bin + " --frobnicate > /dev/null 2>&1").c_str()), 0);
    EXPECT_NE(std::system((bin + " --level 51 > /dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(std::system((bin + " --version > /dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(
        std::system((bin + " --check-content --content " FURROW_FIXTURES "/app > /dev/null 2>&1").c_str()),
        0);
    EXPECT_NE(
        std::system(
            (bin + " --check-content --content " FURROW_FIXTURES "/scenes/faulty > /dev/null 2>&1").c_str()),
        0);
}

TEST(DriverProcess, SoundGoesToTheWaveFileAndStopsWhileTheFocusIsAway) {
    furrow::testsupport::TempDir temp{"furrowdale-sound"};
    const std::filesystem::path& data = temp.path();
    auto wave = data / "run.wav";
    // The start and the load each account for one frame, so the first step ends at 27 and the next
    // two at 52 and 77. At 0.02 s a frame, the focus is away from 0.54 s to 1.04 s. The frame
    // counter keeps running meanwhile, and the rejected focus word adds no frame.
    auto lines =
        drive(data, "load sound\nstep 25\nfocus lost\nstep 25\nfocus gained\nstep 25\nfocus sideways\nquit\n",
              "yard", "--audio-wave " + wave.string());
    EXPECT_EQ(lines, (std::vector<std::string>{"ok sound", "ok 27", "ok lost", "ok 52", "ok gained", "ok 77",
                                               "error usage: focus lost|gained", "ok"}));
    std::string why;
    auto clip = furrow::readWaveFile(wave, why);
    ASSERT_TRUE(clip) << why;
    // Mean absolute sample value between two times in seconds. The sum stops at the end of the
    // clip but is still divided by the full window, so a part that is missing counts as silence.
    auto loudness = [&](double from, double to) {
        double sum = 0;
        auto a = static_cast<std::size_t>(from * clip->sampleRate),
             b = static_cast<std::size_t>(to * clip->sampleRate);
        for (std::size_t i = a; i < b && i < clip->samples.size(); ++i) {
            sum += std::abs(clip->samples[i]);
        }
        return sum / static_cast<double>(b - a);
    };
    // 77 frames make 1.54 s; the tolerance is one and a half frames.
    EXPECT_NEAR(clip->length(), 77 * 0.02, 0.03);
    EXPECT_GT(loudness(0.1, 0.5), 0.02) << "the engine is heard";
    // The windows keep at least 0.04 s away from each change of focus. Within this one, every
    // sample must be exactly zero.
    EXPECT_EQ(loudness(0.6, 1.0), 0.0) << "and silent while the window is away";
    EXPECT_GT(loudness(1.1, 1.5), 0.02) << "and heard again after";
}
