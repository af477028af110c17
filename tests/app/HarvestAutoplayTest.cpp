// The autopilot plays the harvest scene "8" to the clear through the player's own means, in the
// game's own content and services: corn cut in lanes, the spout brought over the truck, drop
// pressed, the finish.
#include "LevelRun.h"

#include "app/autopilot/Autopilot.h"
#include "engine/ui/Image.h"
#include "game/fieldwork/HarvesterTest.h"

#include <gmock/gmock.h>

namespace furrow::apptest {
namespace {

using ::testing::Contains;

class HarvestAutoplayClears : public ::testing::TestWithParam<int> {};

TEST_P(HarvestAutoplayClears, SceneEightFromStartToClearWellWithinItsTimer) {
    const int level = GetParam();
    LevelRun r(level, [&](IntStore& s) {
        s.set(prefs::clear, level);
        s.set(prefs::coins, 40);
        s.set(prefs::car, 3); // a direct level gives the harvester whatever was chosen last
    });
    ASSERT_TRUE(r.game->started());
    ASSERT_EQ(r.w->activeSceneName(), "8");
    furrowdale::GameLogic& g = r.logic();
    const float timer = g.timer;

    const std::vector<std::string> actions = r.autoplay();
    ASSERT_TRUE(app::Autopilot::find(*r.w)->finished())
        << app::Autopilot::find(*r.w)->describe() << " after " << r.seconds() << " s";
    const double took = r.seconds();
    EXPECT_LT(took, timer / 2) << "well within the level's timer";
    EXPECT_FLOAT_EQ(g.MultiplyForPercentage, 0.17f);

    for (int i = 0; i < 60; ++i) {
        r.frame();
    }
    EXPECT_TRUE(g.ClearCanvas->activeSelf());
    EXPECT_FALSE(g.FailedCanvas->activeSelf());
    EXPECT_EQ(r.w->store().get(prefs::clear), level + 1);
    EXPECT_EQ(r.w->store().get(prefs::coins), 40 + 50 * level);

    // It harvested, pressed drop over the truck and left the grain there.
    auto& harvest = *r.at("Vehicles/Harvester").getComponent<furrowdale::HarvesterTest>();
    EXPECT_TRUE(harvest.onceTime);
    EXPECT_GE(harvest.Count2, 559);
    EXPECT_TRUE(furrowdale::HarvesterTest::flags(*r.w).eventbool[1]);
    EXPECT_TRUE(r.at("Truck/GrainHeap").activeSelf());
    EXPECT_THAT(actions, Contains("click HarvestCanvas/DropButton"));
    EXPECT_THAT(actions, Contains("hold throttle"));
    EXPECT_LT(g.DamageImage->fillAmount, 1.0f) << "not wrecked on the way";
    std::cout << "level " << level << " cleared by the autopilot after " << took << " s of " << timer
              << " s, " << harvest.Count2 << " stalks cut\n";
}

// The sanitizer build plays one of the two: each is the same scene at another level.
#if defined(__SANITIZE_ADDRESS__)
INSTANTIATE_TEST_SUITE_P(Levels, HarvestAutoplayClears, ::testing::Values(8),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
#else
INSTANTIATE_TEST_SUITE_P(Levels, HarvestAutoplayClears, ::testing::Values(8, 48),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
#endif

} // namespace
} // namespace furrow::apptest
