/*
 * Checks with a table of levels that scenes 1 to 10 are used again in turn, and which levels count
 * as drone, direct or ground.
 */
#include "game/progress/LevelCatalogue.h"

#include <gtest/gtest.h>

using namespace furrowdale;

TEST(LevelCatalogue, ScenesAndKinds) {
    struct Case {
        int level, scene;
        bool drone, direct;
    } cases[] = {
        {1, 1, false, false},  {4, 4, true, false},   {7, 7, true, false},   {8, 8, false, true},
        {9, 9, true, false},   {10, 10, false, true}, {11, 1, false, false}, {14, 4, true, false},
        {18, 8, false, true},  {20, 10, false, true}, {41, 1, false, false}, {49, 9, true, false},
        {50, 10, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sceneOfLevel(c.level), c.scene) << c.level;
        EXPECT_EQ(isDroneLevel(c.level), c.drone) << c.level;
        EXPECT_EQ(isDirectLevel(c.level), c.direct) << c.level;
        // Ground has no column of its own: it is whatever is neither drone nor direct.
        EXPECT_EQ(isGroundLevel(c.level), !c.drone && !c.direct) << c.level;
    }
    // A level ending in 0 plays in scene 10, not 0.
    EXPECT_EQ(sceneNameOfLevel(30), "10");
}
