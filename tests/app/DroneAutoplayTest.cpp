// The autopilot flies the drone levels of scenes "4", "7" and "9" to the clear with the drone's
// own controls, in the game's own content and services. Under the sanitizers only level 4 flies.
#include "LevelRun.h"

#include "app/autopilot/Autopilot.h"
#include "engine/render/MeshRenderer.h"
#include "game/aircraft/HeliController.h"

#include <gmock/gmock.h>

namespace furrow::apptest {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

struct DroneCase {
    int level;
    int drone;  // the model flown
    int pieces; // sprayed when the field finishes at that level's rate
};
void PrintTo(const DroneCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class DroneAutoplayClears : public ::testing::TestWithParam<DroneCase> {};

TEST_P(DroneAutoplayClears, TakesOffSpraysTheFieldAndLandsTheClearWellWithinTheTimer) {
    const DroneCase& c = GetParam();
    LevelRun r(c.level, [&](IntStore& s) {
        s.set(prefs::clear, c.level);
        s.set(prefs::coins, 40);
        s.set(prefs::droneindex, c.drone);
    });
    ASSERT_TRUE(r.game->started());
    furrowdale::GameLogic& g = r.logic();
    const float timer = g.timer;
    r.frame(); // the level controller brings out the drone when it starts
    auto* heli = r.w->findObjectOfType<furrowdale::HeliController>();
    ASSERT_NE(heli, nullptr);

    const std::vector<std::string> actions = r.autoplay();
    const app::Autopilot& pilot = *app::Autopilot::find(*r.w);
    ASSERT_TRUE(pilot.finished()) << pilot.describe() << " after " << r.seconds() << " s";
    const double took = r.seconds();
    EXPECT_LT(took, timer / 2) << "well within the level's timer";
    for (int i = 0; i < 60; ++i) {
        r.frame();
    }
    EXPECT_TRUE(g.ClearCanvas->activeSelf());
    EXPECT_FALSE(g.FailedCanvas->activeSelf());
    EXPECT_FALSE(g.RespawnPanel->activeSelf()) << "it never wrecked the drone";
    EXPECT_EQ(r.w->store().get(prefs::clear), c.level + 1);
    EXPECT_EQ(r.w->store().get(prefs::coins), 40 + 50 * c.level);

    // Flown with the drone's own controls: the throttle slider, the flight inputs.
    EXPECT_THAT(actions, Contains(HasSubstr("slide LevelUI/MainCanvas/DroneControls/Throttle 1")));
    EXPECT_THAT(actions, Contains("hold forward"));
    EXPECT_THAT(actions, Contains(::testing::AnyOf("hold yaw_left", "hold yaw_right")));
    // The model chosen is the one flown, and the field is sprayed to the level's own rate.
    EXPECT_TRUE(heli->DronesObj[static_cast<std::size_t>(c.drone)]->activeSelf());
    EXPECT_EQ(heli->counterOfProgress, c.pieces);
    const auto* surface = heli->filedRender.get();
    ASSERT_TRUE(surface && surface->material.own);
    EXPECT_EQ(surface->material.own->mainTexture.name, "crop_rows");
    std::cout << "level " << c.level << " flown by the autopilot to the clear after " << took << " s of "
              << timer << " s\n";
}

#if defined(__SANITIZE_ADDRESS__)
INSTANTIATE_TEST_SUITE_P(Levels, DroneAutoplayClears, ::testing::Values(DroneCase{4, 4, 32}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });
#else
INSTANTIATE_TEST_SUITE_P(Levels, DroneAutoplayClears,
                         ::testing::Values(DroneCase{4, 0, 32}, DroneCase{7, 2, 32}, DroneCase{9, 5, 32},
                                           DroneCase{44, 3, 43}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });
#endif

} // namespace
} // namespace furrow::apptest
