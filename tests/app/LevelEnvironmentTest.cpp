// The five environments of a level scene, one per decade of levels, look different: each brings
// its own sky, fog, sun and crop colour, and the screen shows them.
#include "LevelRun.h"

#include "app/Services.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/SceneLook.h"
#include "game/progress/LevelCatalogue.h"
#include "game/scenery/LevelEnvironment.h"

#include <fstream>
#include <gmock/gmock.h>
#include <iterator>
#include <optional>
#include <set>

namespace furrow::apptest {
namespace {

// Every level scene: the two tutorials (1, 4), ground levels, drone levels, harvest, the truck.
// Screenshots are drawn in software. The sanitizer build loads one scene of each kind and takes
// one scene's screenshots.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kScenes[] = {1, 3, 4, 8, 10};
constexpr int kShotScenes[] = {3};
#else
constexpr int kScenes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int kShotScenes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
#endif

struct Look {
    std::string sky;
    std::string fog;
    Color sun;
    std::optional<Color> crop; // a delivery run has no crop
};

Look lookOf(LevelRun& r, const furrowdale::LevelEnvironment& env) {
    Look look;
    const auto& settings = r.w->activeScene().settings();
    look.sky = skyMaterial(r.w->activeScene());
    look.fog = settings.value("fog", nlohmann::json()).dump();
    Object* sun = r.w->activeScene().findFirst(
        [](const Object& o) { return o.activeInHierarchy() && o.getComponent<Light>() != nullptr; });
    EXPECT_NE(sun, nullptr) << "the environment brings its sun";
    if (sun) {
        look.sun = sun->getComponent<Light>()->color;
    }
    // The crop as drawn: field pieces, the drones' crop, the corn plants.
    if (!env.crop.empty() && env.crop[0]) {
        const auto* plant = env.crop[0]->getComponentInChildren<MeshRenderer>();
        EXPECT_NE(plant, nullptr) << "the crop has something to tint";
        if (plant) {
            look.crop = plant->tint;
        }
    }
    return look;
}

TEST(LevelEnvironments, EachDecadeHasItsOwnSkyFogSunAndCrop) {
    for (int scene : kScenes) {
        std::vector<Look> looks;
        for (int decade = 0; decade < 5; ++decade) {
            const int level = scene + 10 * decade;
            SCOPED_TRACE("level " + std::to_string(level));
            LevelRun r(level);
            ASSERT_TRUE(r.game->started());
            r.frame();
            const auto* env = furrowdale::environmentLookOf(r.logic().farmingEnv[decade].get());
            ASSERT_NE(env, nullptr);
            ASSERT_TRUE(r.logic().farmingEnv[decade]->activeSelf());
            Look look = lookOf(r, *env);
            EXPECT_EQ(look.sky, env->sky.name) << "the environment's sky, not a random one";
            looks.push_back(look);
        }
        for (std::size_t a = 0; a < looks.size(); ++a) {
            for (std::size_t b = a + 1; b < looks.size(); ++b) {
                SCOPED_TRACE("scene " + std::to_string(scene) + ", decades " + std::to_string(a) + " and " +
                             std::to_string(b));
                EXPECT_NE(looks[a].sky, looks[b].sky);
                EXPECT_NE(looks[a].fog, looks[b].fog);
                EXPECT_FALSE(looks[a].sun == looks[b].sun);
                EXPECT_EQ(looks[a].crop.has_value(), scene != 10) << "every field scene tints its crop";
                EXPECT_FALSE(looks[a].crop && looks[a].crop == looks[b].crop);
            }
        }
    }
}

// Mean colour of a rectangle given in shares of the picture.
Color meanOf(const Bitmap& shot, float x0, float y0, float x1, float y1) {
    Color sum{0, 0, 0, 0};
    int n = 0;
    for (int y = static_cast<int>(y0 * shot.height); y < static_cast<int>(y1 * shot.height); ++y) {
        for (int x = static_cast<int>(x0 * shot.width); x < static_cast<int>(x1 * shot.width); ++x) {
            const Color c = toColor(shot.at(x, y));
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
            ++n;
        }
    }
    return n ? Color{sum.r / n, sum.g / n, sum.b / n, 1} : sum;
}

// Where a scene's first view shows its sky and its ground, clear of the interface and the
// vehicle: shares of the picture, left, top, right, bottom.
struct Area {
    float x0, y0, x1, y1;
};
struct Regions {
    Area sky;
    Area ground;
};

Regions regionsOf(int scene) {
    switch (scene) {
    case 1: // on foot beside the house, the first prompt over the lower middle
        return {{0.30f, 0.02f, 0.55f, 0.09f}, {0.25f, 0.60f, 0.45f, 0.67f}};
    case 4:
    case 7:
    case 9: // the drone's view looks down on its pad: the sky is a strip along the top
        return {{0.28f, 0.0f, 0.40f, 0.04f}, {0.30f, 0.72f, 0.69f, 0.78f}};
    case 8: // the harvester fills the lower middle; grass shows to its left
        return {{0.61f, 0.02f, 0.75f, 0.09f}, {0.05f, 0.64f, 0.28f, 0.76f}};
    case 10: // the truck fills the lower middle; grass shows to its right
        return {{0.61f, 0.02f, 0.75f, 0.09f}, {0.80f, 0.36f, 0.97f, 0.46f}};
    default: // behind a tractor the ground shows below it
        return {{0.61f, 0.02f, 0.75f, 0.09f}, {0.30f, 0.72f, 0.69f, 0.78f}};
    }
}

Color meanOf(const Bitmap& shot, Area a) {
    return meanOf(shot, a.x0, a.y0, a.x1, a.y1);
}

struct Shot {
    Color sky;    // above the horizon, clear of the interface
    Color ground; // near the vehicle, between the controls
};

// Level `level` a second after it starts, as the player sees it.
std::optional<Shot> shoot(int level) {
    LevelRun r(
        level, [](IntStore&) {}, true);
    if (!r.game->started()) {
        ADD_FAILURE() << "level " << level << " did not start";
        return std::nullopt;
    }
    for (int i = 0; i < 30; ++i) {
        r.frame();
    }
    const auto path = r.data.path() / ("level" + std::to_string(level) + ".png");
    const std::string why = app::takeScreenshot(*r.w, path.string());
    if (!why.empty()) {
        return std::nullopt; // no GL here
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    std::string error;
    Bitmap shot = decodePng(bytes, error);
    EXPECT_FALSE(shot.empty()) << error;
    if (shot.empty()) {
        return std::nullopt;
    }
    if (const char* keep = std::getenv("KEEP_LEVEL_SHOTS")) {
        std::filesystem::copy_file(path, std::filesystem::path(keep) / path.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const Regions at = regionsOf(furrowdale::sceneOfLevel(level));
    return Shot{meanOf(shot, at.sky), meanOf(shot, at.ground)};
}

TEST(LevelEnvironments, ScreenshotsShowTheSpringSkyAndGrassAndTheAutumnEvening) {
    for (int scene : kShotScenes) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        const auto spring = shoot(scene);
        if (!spring) {
            GTEST_SKIP() << "no OpenGL ES 3 context can be made here";
        }
        const auto autumn = shoot(scene + 20);
        ASSERT_TRUE(autumn);
        EXPECT_GT(spring->sky.b, spring->sky.r + 0.15f) << "a blue spring sky";
        EXPECT_GT(spring->ground.g, spring->ground.r) << "green grass";
        EXPECT_GT(spring->ground.g, spring->ground.b);
        EXPECT_GT(autumn->sky.r / autumn->sky.b, spring->sky.r / spring->sky.b + 0.2f)
            << "a redder evening sky";
        EXPECT_GT(autumn->ground.r / autumn->ground.g, spring->ground.r / spring->ground.g + 0.1f)
            << "browner autumn ground";
    }
}

} // namespace
} // namespace furrow::apptest
