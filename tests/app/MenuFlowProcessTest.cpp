// The game from its first screen, through the real binary and the driver on a fresh data folder:
// the start-up screen, the main menu after 13.5 s, the level map with its locks, a level chosen
// on the map, and its menu button. Screenshots of the three screens are checked by their pixels.
//
// The game's own content is used; the vehicle selection, while it has not been made, is stood in
// for by a plain fixture, so the moves can be followed now.

#include "engine/render/Png.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string binary() {
    const char* bin = std::getenv("FURROW_BIN");
    return bin ? bin : "furrowdale";
}

// The game's content, with stand-ins for the scenes the flow reaches that do not exist yet.
fs::path contentWithStandIns(const fs::path& root) {
    fs::path content = root / "content";
    fs::copy(FURROW_CONTENT, content, fs::copy_options::recursive);
    if (!fs::exists(content / "scenes/CarSelection.json")) {
        fs::copy_file(FURROW_FIXTURES "/flow/scenes/CarSelection.json", content / "scenes/CarSelection.json");
    }
    return content;
}

std::vector<std::string> drive(const fs::path& root, const std::string& script,
                               const std::string& extra = "") {
    std::ofstream(root / "in.txt") << script;
    std::string cmd = "SDL_VIDEODRIVER=offscreen " + binary() +
                      " --headless --drive --no-ads --frame-time 0.02 " + extra + " --content " +
                      contentWithStandIns(root).string() + " --data-dir " + (root / "data").string() + " < " +
                      (root / "in.txt").string() + " > " + (root / "out.txt").string() + " 2> " +
                      (root / "err.txt").string();
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream out(root / "out.txt");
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
    EXPECT_FALSE(shot.empty()) << path << ": " << error;
    return shot;
}

// Share of the pixels in the box (image coordinates, rows from the top) that pass `test`.
template <class Test>
double share(const furrow::Bitmap& img, int x0, int y0, int x1, int y1, Test test) {
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            hits += test(img.at(x, y)) ? 1 : 0;
            ++all;
        }
    }
    return all ? static_cast<double>(hits) / all : 0;
}

bool nearWhite(furrow::Rgba8 p) {
    return p.r > 225 && p.g > 225 && p.b > 225;
}
bool grey(furrow::Rgba8 p) {
    return std::abs(p.r - p.g) < 14 && std::abs(p.g - p.b) < 14 && p.r > 90 && p.r < 200;
}

// "ok x y w h" of the driver's rect (pixels, origin bottom left) as a box with rows from the top.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Box boxOf(const std::string& answer, int imageHeight) {
    std::istringstream in(answer);
    std::string okWord;
    int x = 0, y = 0, w = 0, h = 0;
    in >> okWord >> x >> y >> w >> h;
    return {x, imageHeight - (y + h), x + w, imageHeight - y};
}

// Each level button's lock body (below the shackle, beside the keyhole) is grey on levels 2 to 50
// and level 1's face is not.
void expectLocksFromLevelTwo(const furrow::Bitmap& map, const std::vector<std::string>& rects) {
    ASSERT_EQ(rects.size(), 50u);
    for (int n = 1; n <= 50; ++n) {
        Box b = boxOf(rects[static_cast<std::size_t>(n - 1)], map.height);
        const int w = b.x1 - b.x0, h = b.y1 - b.y0;
        ASSERT_GT(w, 36) << "level " << n << ": " << rects[static_cast<std::size_t>(n - 1)];
        const int cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
        double body = share(map, cx + w / 10, cy + h / 12, cx + w / 5, cy + h / 5, grey);
        if (n == 1) {
            EXPECT_LT(body, 0.2) << "level 1 is open";
        } else {
            EXPECT_GT(body, 0.8) << "level " << n << " is locked";
        }
    }
}

TEST(MenuFlowProcess, FromTheStartUpScreenThroughTheMapIntoALevelAndOut) {
    furrow::testsupport::TempDir temp{"furrowdale-flow"};
    const fs::path& root = temp.path();
    const fs::path shots = root / "shots";
    fs::create_directories(shots);
    std::string script = "scene\n"
                         "step 30\n"
                         "screenshot " +
                         (shots / "splash.png").string() +
                         "\n"
                         "wait 12.7\n" // 13.3 s with the 30 frames before
                         "scene\n"
                         "wait-scene MainMenu 0.5\n"
                         "step 1\n"
                         "pref Sound\n"
                         "pref MusicOnOff\n"
                         "step 20\n"
                         "screenshot " +
                         (shots / "menu.png").string() +
                         "\n"
                         "click Canvas/MenuPanel/Play\n"
                         "wait-scene LevelSelect 1\n"
                         "step 5\n"
                         "pref clear\n"
                         "screenshot " +
                         (shots / "map.png").string() + "\n";
    for (int n = 1; n <= 50; ++n) {
        script += "rect Canvas/" + std::to_string(n) + "\n";
    }
    script += "hold pause\n" // the back key leaves the map for the menu
              "step 1\n"
              "release pause\n"
              "wait-scene MainMenu 1\n"
              "pref-set clear 8\n" // as if levels 1 to 7 had been cleared
              "step 1\n"
              "click Canvas/MenuPanel/Play\n"
              "wait-scene LevelSelect 1\n"
              "step 1\n"
              "click Canvas/8\n"
              "active Canvas/Loading\n"
              "pref LevelReal\n"
              "pref LevelScene\n"
              "wait 10.5\n"
              "scene\n"
              "wait-scene 8 0.3\n"
              "pref OtherThanAttach\n"
              "wait 2\n"
              "vehicle\n"
              "hold pause\n" // Escape first closes the objective panel the level opens with
              "step 1\n"
              "release pause\n"
              "step 1\n"
              "active LevelUI/ObjectivePanel\n"
              "hold pause\n" // then pauses
              "step 1\n"
              "release pause\n"
              "step 1\n"
              "active LevelUI/PauseCanvas\n"
              "click LevelUI/PauseCanvas/Panel/Menu\n"
              "wait-scene CarSelection 1\n"
              "quit\n";
    auto lines = drive(root, script);
    ASSERT_GE(lines.size(), 80u) << fs::path(root / "err.txt");
    std::size_t i = 0;
    auto next = [&] {
        return i < lines.size() ? lines[i++] : std::string("(no answer)");
    };
    EXPECT_EQ(next(), "ok startup");
    next(); // step
    EXPECT_EQ(next().rfind("ok ", 0), 0u) << "splash screenshot";
    next(); // wait
    EXPECT_EQ(next(), "ok startup") << "still on the splash before 13.5 s";
    EXPECT_EQ(next().rfind("ok MainMenu", 0), 0u);
    next(); // step
    EXPECT_EQ(next(), "ok 2") << "first start stores sound on";
    EXPECT_EQ(next(), "ok 1") << "and music on";
    next(); // step
    EXPECT_EQ(next().rfind("ok ", 0), 0u) << "menu screenshot";
    EXPECT_EQ(next(), "ok");
    EXPECT_EQ(next().rfind("ok LevelSelect", 0), 0u);
    next(); // step
    EXPECT_EQ(next(), "ok 1") << "a fresh install opens level 1 only";
    EXPECT_EQ(next().rfind("ok ", 0), 0u) << "map screenshot";
    std::vector<std::string> rects;
    for (int n = 1; n <= 50; ++n) {
        rects.push_back(next());
    }
    for (int k = 0; k < 3; ++k) {
        next(); // hold, step, release
    }
    EXPECT_EQ(next().rfind("ok MainMenu", 0), 0u) << "Escape on the map goes back to the menu";
    EXPECT_EQ(next(), "ok");
    next(); // step
    EXPECT_EQ(next(), "ok");
    EXPECT_EQ(next().rfind("ok LevelSelect", 0), 0u);
    next(); // step
    EXPECT_EQ(next(), "ok") << "level 8 is open";
    EXPECT_EQ(next(), "ok true") << "the loading panel shows";
    EXPECT_EQ(next(), "ok 8");
    EXPECT_EQ(next(), "ok 8");
    next(); // wait
    EXPECT_EQ(next(), "ok LevelSelect") << "the map stays until 10.6 s after the press";
    EXPECT_EQ(next().rfind("ok 8", 0), 0u) << "a direct level goes straight to its scene";
    EXPECT_EQ(next(), "ok 2") << "the level scene stores its kind when it starts";
    next(); // wait
    EXPECT_NE(next(), "ok none") << "the level's vehicle is out";
    for (int k = 0; k < 4; ++k) {
        next();
    }
    EXPECT_EQ(next(), "ok false") << "Escape closes the objective panel";
    for (int k = 0; k < 4; ++k) {
        next();
    }
    EXPECT_EQ(next(), "ok true") << "Escape pauses the level";
    EXPECT_EQ(next(), "ok");
    EXPECT_EQ(next().rfind("ok CarSelection", 0), 0u) << "the menu button of a level of kind 2";

    // The start-up screen: the title stands out in white over the farm.
    furrow::Bitmap splash = readShot(shots / "splash.png");
    ASSERT_EQ(splash.width, 1280);
    EXPECT_GT(share(splash, 320, 70, 960, 230, nearWhite), 0.12) << "the title is written large";
    EXPECT_LT(share(splash, 0, 0, 1280, 60, nearWhite), 0.05) << "the sky above it is not white";

    // The menu: a green play button over a 3D farm with a red tractor on show.
    furrow::Bitmap menu = readShot(shots / "menu.png");
    auto green = [](furrow::Rgba8 p) {
        return p.g > p.r + 60 && p.g > p.b + 60;
    };
    EXPECT_GT(share(menu, 70, 460, 430, 560, green), 0.5) << "the play button";
    EXPECT_GT(share(menu, 190, 490, 310, 530, nearWhite), 0.1) << "its caption";
    auto red = [](furrow::Rgba8 p) {
        return p.r > 150 && p.r > 2 * p.g && p.r > 2 * p.b;
    };
    EXPECT_GT(share(menu, 640, 150, 1280, 600, red), 0.03) << "the tractor";
    auto grassy = [](furrow::Rgba8 p) {
        return p.g > p.r + 20 && p.g > p.b + 20;
    };
    EXPECT_GT(share(menu, 640, 150, 1280, 600, grassy), 0.05) << "the grass";

    // The map on a fresh install: a lock over every level but the first.
    expectLocksFromLevelTwo(readShot(shots / "map.png"), rects);
}

TEST(MenuFlowProcess, TheMapFitsAPhoneSizedScreen) {
    furrow::testsupport::TempDir temp{"furrowdale-flow-phone"};
    const fs::path& root = temp.path();
    std::string script = "load LevelSelect\nstep 2\nscreenshot " + (root / "map.png").string() + "\n";
    for (int n = 1; n <= 50; ++n) {
        script += "rect Canvas/" + std::to_string(n) + "\n";
    }
    auto lines = drive(root, script, "--size 800x360");
    ASSERT_EQ(lines.size(), 53u) << fs::path(root / "err.txt");
    furrow::Bitmap map = readShot(root / "map.png");
    ASSERT_EQ(map.width, 800);
    ASSERT_EQ(map.height, 360);
    expectLocksFromLevelTwo(map, std::vector<std::string>(lines.begin() + 3, lines.end()));
    for (std::size_t k = 3; k < lines.size(); ++k) {
        Box b = boxOf(lines[k], map.height);
        EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= 800 && b.y1 <= 360) << "on the screen: " << lines[k];
    }

    const std::string bad = binary() + " --headless --size 10x10 > /dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 2) << "a size too small is refused";
}

TEST(MenuFlowProcess, ADroneLevelsMenuButtonLeadsBackToTheMap) {
    // Level 4 as the vehicle selection leaves it (stored kind 1, a drone level), its drone
    // tutorial done so no prompt holds the pause button.
    furrow::testsupport::TempDir temp{"furrowdale-flow-drone"};
    auto lines = drive(temp.path(),
                       "pref-set TutorialPrefdRONE 2\nload 4\n"
                       "wait 1\n"
                       "pref OtherThanAttach\n"
                       "hold pause\nstep 1\nrelease pause\nstep 1\n" // the objective panel
                       "hold pause\nstep 1\nrelease pause\nstep 1\n" // pause
                       "click LevelUI/PauseCanvas/Panel/Menu\n"
                       "wait-scene LevelSelect 1\n",
                       "--level 4");
    ASSERT_EQ(lines.size(), 14u) << fs::path(temp.path() / "err.txt");
    EXPECT_EQ(lines[3], "ok 1");
    EXPECT_EQ(lines[12], "ok");
    EXPECT_EQ(lines[13].rfind("ok LevelSelect", 0), 0u) << lines[13];
}

} // namespace
