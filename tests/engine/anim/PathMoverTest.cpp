/*
 * Moves objects along fixed points or live waypoint objects and compares their pose with a spot
 * worked out from speed times time. The fixture builds a PathMover on a fresh object, step()
 * advances frames of 0.1 s, and the mover sets out from where its object stands towards the first
 * point. Expected positions therefore depend on the total number of frames stepped so far in a
 * test.
 */
#include "AnimTestTypes.h"

#include "engine/anim/PathMover.h"
#include "engine/core/TypeRegistry.h"

using namespace furrow;
using namespace furrow::animtest;

namespace {

class PathMoverTest : public MotionFixture {
  protected:
    // The object is inactive while the component is added and filled in, so the mover comes to
    // life with its points, speed and loop already set.
    PathMover& mover(std::vector<Vec3> points, float speed, bool loop = true) {
        Object& o = scene.createObject("Cart");
        o.setActive(false);
        auto* m = o.addComponent<PathMover>();
        m->points = std::move(points);
        m->speed = speed;
        m->loop = loop;
        o.setActive(true);
        return *m;
    }
    const std::vector<Vec3> square{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
};

} // namespace

TEST_F(PathMoverTest, LoopsRoundThePathFacingAlongIt) {
    PathMover& m = mover(square, 1.0f);
    m.faceAlong = true;
    Transform& tr = m.transform();
    struct {
        int frames; // of 0.1 s, since the one before
        Vec3 at;
        Vec3 facing;
    } checks[] = {
        {10, {1, 0, 0}, {1, 0, 0}},
        {20, {2, 0, 1}, {0, 0, 1}},
        {40, {0, 0, 1}, {0, 0, -1}},
        {20, {1, 0, 0}, {1, 0, 0}}, // round once and on
    };
    // The square is 8 m round, so at 1 m/s the stops fall at 1, 3, 7 and 9 m of travel.
    for (const auto& c : checks) {
        step(c.frames);
        expectNear(tr.position(), c.at);
        expectNear(tr.forward(), c.facing);
    }
    // A step longer than the path goes round whole and lands where the distance says: 26 m on
    // from (1, 0, 0) is three times round and 2 m more.
    m.speed = 260;
    step(1);
    expectNear(tr.position(), {2, 0, 1}, 1e-3f);
}

TEST_F(PathMoverTest, PausesAndResumesByName) {
    PathMover& m = mover(square, 2.0f);
    step(5);
    expectNear(m.transform().position(), {1, 0, 0});
    m.type().findOperation("Pause")->call(m, {});
    step(10);
    expectNear(m.transform().position(), {1, 0, 0});
    EXPECT_TRUE(m.isPaused());
    m.type().findOperation("Resume")->call(m, {});
    step(10);
    expectNear(m.transform().position(), {2, 0, 1});
}

TEST_F(PathMoverTest, WithoutLoopItStopsAtTheLastPoint) {
    PathMover& m = mover({{0, 0, 3}, {0, 0, 6}}, 3.0f, false);
    // 25 frames at 3 m/s would cover 7.5 m, but the last point is 6 m from the origin, so the
    // overshoot must be cut off.
    step(25);
    EXPECT_TRUE(m.arrived());
    EXPECT_EQ(m.transform().position(), (Vec3{0, 0, 6}));
}

TEST_F(PathMoverTest, FollowsWaypointObjectsWhereTheyAreNow) {
    Object& a = scene.createObject("A");
    Object& b = scene.createObject("B");
    Object& c = scene.createObject("C");
    a.transform().setPosition({0, 0, 4});
    b.transform().setPosition({4, 0, 4});
    c.transform().setPosition({4, 0, 0});
    PathMover& m = mover({}, 2.0f);
    m.waypoints = {&a, &b, &c};
    step(10);
    expectNear(m.transform().position(), {0, 0, 2});
    a.transform().setPosition({0, 4, 2}); // moves the point ahead
    step(5);
    expectNear(m.transform().position(), {0, 1, 2});
    b.destroy();
    // Of these 4 m, 3 finish the leg to A and 1 goes along (4, -4, -2), which is 6 long, ending
    // near (0.67, 3.33, 1.67).
    step(20); // on to (0, 4, 2), then straight for C
    expectNear(m.transform().position(), Vec3{0, 4, 2} + normalize(Vec3{4, -4, -2}));
}
