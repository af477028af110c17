// The autopilot's field plan: lane order, the way in through the gate, and that every lane of
// pieces is driven.
#include "app/autopilot/FieldSweep.h"
#include "app/autopilot/PathFollower.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace furrow::app {
namespace {

struct OrderCase {
    std::vector<float> lanes;
    int first;
    float minGap;
    std::vector<int> order;
};

class LaneOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(LaneOrder, TakesTheNearestLaneFarEnoughToTurnInto) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(laneOrder(c.lanes, c.first, c.minGap), c.order);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, LaneOrder,
    ::testing::Values(
        // Ten lanes 3 m apart from the middle, 9 m turns: every third lane, then the rest.
        OrderCase{{0, 3, 6, 9, 12, 15, 18, 21, 24, 27}, 5, 9, {5, 2, 6, 3, 0, 4, 1, 7, 8, 9}},
        // Wide lanes: simply the next one.
        OrderCase{{0, 10, 20}, 0, 9, {0, 1, 2}},
        // Nothing far enough: the nearest.
        OrderCase{{0, 3}, 1, 9, {1, 0}}, OrderCase{{5}, 0, 9, {0}}, OrderCase{{}, 0, 9, {}}));

std::vector<Vec2> grid(int cols, int rows, Vec2 origin, float pitch) {
    std::vector<Vec2> out;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            out.push_back(
                {origin.x + pitch * static_cast<float>(c), origin.y + pitch * static_cast<float>(r)});
        }
    }
    return out;
}

float nearestOnPath(const Path& path, Vec2 p) {
    float best = 1e30f;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec2 a = path[i].at, b = path[i + 1].at, ab = b - a, ap = p - a;
        const float l2 = ab.x * ab.x + ab.y * ab.y;
        const float t = l2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / l2, 0.0f, 1.0f) : 0;
        const Vec2 d = p - (a + ab * t);
        best = std::min(best, std::sqrt(d.x * d.x + d.y * d.y));
    }
    return best;
}

TEST(PlanSweep, GoesInThroughTheGateAndDrivesOverEveryPiece) {
    // The field of scene "2": 10 x 8 pieces, 3 m apart; the gate on its south side.
    const auto pieces = grid(10, 8, {-13.5f, 11.5f}, 3);
    const Path path = planSweep(pieces, {0, 8.5f}, true, {-2, 0});
    ASSERT_GT(path.size(), 20u);
    EXPECT_EQ(path[0].at, (Vec2{0, 0.5f})) << "lines up in front of the gate";
    EXPECT_EQ(path[1].at, (Vec2{0, 8.5f})) << "passes the gate";
    EXPECT_FLOAT_EQ(path[2].at.x, -1.5f) << "the lane nearest the gate";
    for (Vec2 p : pieces) {
        EXPECT_LT(nearestOnPath(path, p), 0.01f) << "piece at " << p.x << ", " << p.y;
    }
    // Lanes run past the field's edges; turns stay outside it.
    for (const auto& point : path) {
        if (point.speed == SweepSettings{}.turnSpeed && point.at.y > 10 && point.at.y < 34) {
            ADD_FAILURE() << "a turn inside the field at " << point.at.x << ", " << point.at.y;
        }
    }
}

TEST(PlanSweep, FromInsideStartsAtTheNearestLaneAndEnd) {
    const auto pieces = grid(3, 4, {0, 0}, 3);
    const Path path = planSweep(pieces, {3, -5}, false, {6.2f, 10});
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path[0].at, (Vec2{6, 12.5f})) << "lane x = 6 from the far end";
    EXPECT_EQ(path[1].at, (Vec2{6, -3.5f}));
    EXPECT_TRUE(planSweep({}, {0, 0}, true, {0, 0}).empty());
}

TEST(PlanSweep, WideLanesReachEveryStalkAndAreNoWiderThanTheMachine) {
    // The corn of scene "8": 24 x 24 stalks 0.9 m apart, worked by a header that reaches 2.4 m
    // either side of its lane.
    const auto stalks = grid(24, 24, {-10.35f, -10.35f}, 0.9f);
    SweepSettings s;
    s.laneWidth = 4.8f;
    const Path path = planSweep(stalks, {0, -15}, true, {0, -30}, s);
    std::vector<float> lanes;
    for (const auto& point : path) {
        if (point.speed == s.laneSpeed) {
            lanes.push_back(point.at.x);
        }
    }
    std::sort(lanes.begin(), lanes.end());
    ASSERT_EQ(lanes.size(), 5u) << "20.7 m of corn in lanes of at most 4.8 m";
    for (std::size_t i = 1; i < lanes.size(); ++i) {
        EXPECT_LE(lanes[i] - lanes[i - 1], s.laneWidth);
    }
    for (Vec2 p : stalks) {
        EXPECT_LE(nearestOnPath(path, p), s.laneWidth / 2) << "stalk at " << p.x << ", " << p.y;
    }
}

TEST(PathFollower, AimsAheadAndSlowsBeforeATurn) {
    PathFollower f;
    f.setPath({{{0, 0}, 10}, {{0, 10}, 10}, {{5, 15}, 4}, {{10, 10}, 4}});
    Aim a = f.aim({0, 2}, 3);
    EXPECT_NEAR(a.point.x, 0, 1e-4f);
    EXPECT_NEAR(a.point.y, 5, 1e-4f);
    EXPECT_FLOAT_EQ(a.speed, 10);
    a = f.aim({0, 8.5f}, 3);
    EXPECT_FLOAT_EQ(a.speed, 4) << "the turn is within the lookahead";
    EXPECT_FALSE(a.finished);
    EXPECT_TRUE(f.aim({10, 10.5f}, 3).finished);
}

TEST(PursuitSteer, TurnsTowardsThePointAndFullyWhenItIsBehind) {
    EXPECT_GT(pursuitSteer({0, 0}, {0, 1}, {2, 5}, 2.2f, 36), 0.0f) << "right";
    EXPECT_LT(pursuitSteer({0, 0}, {0, 1}, {-2, 5}, 2.2f, 36), 0.0f) << "left";
    EXPECT_FLOAT_EQ(pursuitSteer({0, 0}, {0, 1}, {0, 5}, 2.2f, 36), 0.0f);
    EXPECT_FLOAT_EQ(pursuitSteer({0, 0}, {0, 1}, {1, -5}, 2.2f, 36), 1.0f);
}

} // namespace
} // namespace furrow::app
