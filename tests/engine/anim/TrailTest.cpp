#include "AnimTestTypes.h"

#include "engine/anim/TrailRenderer.h"
#include "engine/core/TypeRegistry.h"

using namespace furrow;
using namespace furrow::animtest;

namespace {

// Moves its object 1 m along x every update.
class AnimTestRunner : public Behaviour {
  public:
    void update() override { transform().translate({1, 0, 0}); }
};

using TrailTest = MotionFixture;

} // namespace

FURROW_TYPE(AnimTestRunner) {}

TEST_F(TrailTest, TrailPointsAgeOutAfterTheirTime) {
    Object& o = scene.createObject("Plane");
    auto* trail = o.addComponent<TrailRenderer>();
    trail->time = 0.35f;
    step(3);
    EXPECT_EQ(trail->points().size(), 1u); // standing still lays no more
    o.addComponent<AnimTestRunner>();
    step(10);
    // Laid at 1.0 s to 1.3 s; the one of 0.9 s is 0.4 s old.
    ASSERT_EQ(trail->points().size(), 4u);
    EXPECT_EQ(trail->points().back().position, (Vec3{10, 0, 0}));
    EXPECT_EQ(trail->points().front().position, (Vec3{7, 0, 0}));
    for (const auto& p : trail->points()) {
        EXPECT_LT(world.time().time() - p.timestamp, 0.35);
    }
    trail->emitting = false;
    step(3);
    EXPECT_EQ(trail->points().size(), 1u);
    step(1);
    EXPECT_TRUE(trail->points().empty());
}
