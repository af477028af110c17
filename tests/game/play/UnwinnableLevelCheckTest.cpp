// The content check catches what would make a level impossible to win: a field too small for
// the slowest rate of its scene, a route that leads to no finish, a vehicle slot left empty and a
// stop point past the route's end. Each fixture scene has one such fault; "3" has none.
#include "engine/core/World.h"
#include "engine/scene/ContentCheck.h"
#include "game/play/FieldPieceCheck.h"

#include <gmock/gmock.h>

namespace furrowdale::playtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(UnwinnableLevels, PiecesNeededForNinetyFivePercentAsTheGameSumsThem) {
    struct Case {
        float rate, threshold;
        int pieces;
    } cases[] = {{2.38f, 95, 40}, {2.04f, 95, 47},  {1.92f, 95, 50}, {1.75f, 95, 55},
                 {1.61f, 95, 60}, {0.17f, 95, 559}, {2.88f, 90, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(piecesToReach(c.rate, c.threshold), c.pieces);
    }
    EXPECT_EQ(piecesToReach(0, 95), std::nullopt);
    EXPECT_EQ(piecesToReach(-1, 95), std::nullopt);
}

TEST(UnwinnableLevels, EachFaultIsReportedWithItsSceneAndNothingElse) {
    furrow::World scratch;
    scratch.log().setEcho(false);
    const auto faults = furrow::checkContent(FURROW_FIXTURES "/levelcheck", scratch);
    const std::string dir = "tests/fixtures/levelcheck/scenes/";
    auto of = [&](const std::string& scene) {
        std::vector<std::string> out;
        for (const auto& f : faults) {
            if (f.rfind(dir + scene + ".json: ", 0) == 0) {
                out.push_back(f.substr(dir.size() + scene.size() + 7));
            }
        }
        return out;
    };
    EXPECT_THAT(of("3"), ElementsAre()) << "60 pieces are enough for level 43";
    EXPECT_THAT(of("6"),
                ElementsAre("Level: GameLogic.AllTriigerForProgrss: 59 field pieces, but at 1.61 % a "
                            "piece (level 46, the slowest of this scene) the field needs 60 for 95 %"));
    EXPECT_THAT(of("10"), ElementsAre("Level: GameLogic.AllTriigerForProgrss: at 0 % a piece (level 10, the "
                                      "slowest of this scene) the field never reaches 95 %"));
    EXPECT_THAT(of("emptyslot"), ElementsAre("Level: GameLogic.AllTractor: entry 3 is empty"));
    EXPECT_THAT(
        of("stoppast"),
        ElementsAre("Level/Vehicles/Tractor2/Arrow: LookAtGuide.toStopPoint: stop point 2 is waypoint 5, "
                    "past the route's end (waypoints 0 to 2): the arrow would never wait there"));
    const auto noFinish = of("nofinish");
    ASSERT_EQ(noFinish.size(), 6u) << "every slot's arrow follows the route";
    EXPECT_THAT(noFinish[0],
                HasSubstr("Level/Vehicles/Tractor0/Arrow: LookAtGuide.AllPoints: the route ends at "
                          "waypoint 'Level/Route/2', which is over no finish"));
    EXPECT_EQ(faults.size(), 10u) << ::testing::PrintToString(faults);
}

} // namespace
} // namespace furrowdale::playtest
