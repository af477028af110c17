// The autopilot plays the ground level scenes to the clear through the player's own means, in the
// game's own content and services.
#include "LevelRun.h"

#include "app/Driver.h"
#include "app/autopilot/Autopilot.h"
#include "engine/kit/DrivingKit.h"
#include "engine/render/MeshRenderer.h"
#include "game/fieldwork/combinerScript.h"
#include "game/progress/LevelCatalogue.h"

#include <gmock/gmock.h>

namespace furrow::apptest {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

struct LevelCase {
    int level;
    float rate;
    int pieces; // that finish the field at that rate
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class AutoplayClears : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AutoplayClears, FromStartToClearWellWithinItsTimer) {
    const LevelCase& c = GetParam();
    LevelRun r(c.level, [&](IntStore& s) {
        s.set(prefs::clear, c.level);
        s.set(prefs::coins, 40);
    });
    ASSERT_TRUE(r.game->started());
    ASSERT_EQ(r.w->activeSceneName(), furrowdale::sceneNameOfLevel(c.level));
    furrowdale::GameLogic& g = r.logic();
    const float timer = g.timer;

    const std::vector<std::string> actions = r.autoplay();
    const app::Autopilot& pilot = *app::Autopilot::find(*r.w);
    ASSERT_TRUE(pilot.finished()) << pilot.describe() << " after " << r.seconds() << " s";
    const double took = r.seconds();
    EXPECT_LT(took, timer / 2) << "well within the level's timer";
    EXPECT_FLOAT_EQ(g.MultiplyForPercentage, c.rate);

    for (int i = 0; i < 60; ++i) {
        r.frame();
    }
    EXPECT_TRUE(g.ClearCanvas->activeSelf());
    EXPECT_FALSE(g.FailedCanvas->activeSelf());
    EXPECT_EQ(r.w->store().get(prefs::clear), c.level + 1);
    EXPECT_EQ(r.w->store().get(prefs::coins), 40 + 50 * c.level);

    // It played as a player does: buttons tapped, pedals and steering held.
    EXPECT_THAT(actions, Contains("click LevelUI/MainCanvas/AttachButton"));
    EXPECT_THAT(actions, Contains("click LevelUI/MainCanvas/DetachButton"));
    EXPECT_THAT(actions, Contains("hold throttle"));
    // The field is worked to the level's own rate and shows it.
    // The tractor of stored slot 0, put away with the clear canvas.
    auto* implement = r.at("Vehicles/Tractor0").getComponent<furrowdale::combinerScript>();
    ASSERT_NE(implement, nullptr);
    EXPECT_EQ(implement->counterOfProgress, c.pieces);
    const auto* surface = g.fieldMeshRendrer.get();
    ASSERT_TRUE(surface && surface->material.own);
    EXPECT_EQ(surface->material.own->mainTexture.name, "furrows");
    std::cout << "level " << c.level << " cleared by the autopilot after " << took << " s of " << timer
              << " s\n";
}

// The sanitizer build plays each scene once; the others are the same scenes at later rates.
#if defined(__SANITIZE_ADDRESS__)
INSTANTIATE_TEST_SUITE_P(Levels, AutoplayClears,
                         ::testing::Values(LevelCase{2, 2.38f, 40}, LevelCase{43, 1.61f, 60},
                                           LevelCase{5, 2.38f, 40}, LevelCase{6, 2.38f, 40}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });
#else
INSTANTIATE_TEST_SUITE_P(Levels, AutoplayClears,
                         ::testing::Values(LevelCase{2, 2.38f, 40}, LevelCase{12, 2.04f, 47},
                                           LevelCase{42, 1.61f, 60}, LevelCase{3, 2.38f, 40},
                                           LevelCase{43, 1.61f, 60}, LevelCase{5, 2.38f, 40},
                                           LevelCase{45, 1.61f, 60}, LevelCase{6, 2.38f, 40},
                                           LevelCase{46, 1.61f, 60}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });
#endif

TEST(AutopilotCommand, TurnsOnAndOffAndSaysWhatItDoes) {
    LevelRun r(2);
    app::Driver driver(*r.w, LevelRun::kFrame);
    app::addAutopilotCommands(driver, *r.w);
    EXPECT_EQ(driver.execute("autopilot"), "ok off");
    EXPECT_EQ(driver.execute("autopilot sideways"), "error usage: autopilot [on|off]");
    EXPECT_THAT(driver.execute("autopilot on"), HasSubstr("ok on"));
    driver.execute("step 90");
    EXPECT_GT(r.w->find<DrivingKit>()->activeSpeed(), 3.0f) << "it drives off";
    EXPECT_EQ(driver.execute("autopilot off"), "ok off");
    driver.execute("step 150");
    EXPECT_LT(std::abs(r.w->find<DrivingKit>()->activeSpeed()), 1.0f)
        << "with its pedals let go it rolls to a stop";
}

} // namespace
} // namespace furrow::apptest
