/*
 * Checks how a Rigidbody moves and how it shares its pose with the transform. Tests set forces,
 * drag, freezes, kinematic mode or centre of mass, run fixed steps of 0.02 s, and compare the
 * result with figures worked out by hand. Others move transforms from code, or add, disable and
 * reparent bodies, and expect the simulation and raycasts to follow. Settings that cannot be used
 * must end in a log message while the body goes on falling.
 */
#include "PhysicsTestSupport.h"

#include <cmath>

using namespace furrow;
using namespace furrow::physicstest;

namespace {

// Projects the vector part of q on the axis and takes the half angle from it and w, so turns about
// other axes drop out. For 60 degrees about y, p is 0.5 and w is 0.866, which gives 2 * 30. The
// sign of p is dropped, so the result does not tell which way it turned.
float angleAbout(Quat q, Vec3 axis) {
    // Twist of q about a unit axis, in degrees.
    Vec3 v{q.x, q.y, q.z};
    float p = dot(v, axis);
    return 2.0f * std::atan2(std::abs(p), q.w) * kRadToDeg;
}

} // namespace

TEST_F(PhysicsTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        const char* name;
        ForceMode mode;
        bool relative;
        bool torque;
        Vec3 amount;
        Vec3 expected; // velocity (or angular velocity) after one step, mass 2
    } cases[] = {
        {"force", ForceMode::Force, false, false, {100, 0, 0}, {1, 0, 0}}, // 100 N / 2 kg * 0.02 s
        {"acceleration", ForceMode::Acceleration, false, false, {50, 0, 0}, {1, 0, 0}},
        {"impulse", ForceMode::Impulse, false, false, {2, 0, 0}, {1, 0, 0}},
        {"velocity change", ForceMode::VelocityChange, false, false, {1, 0, 0}, {1, 0, 0}},
        // Turned 90 degrees to the right: its forward is world +x.
        {"relative impulse", ForceMode::Impulse, true, false, {0, 0, 2}, {1, 0, 0}},
        {"angular acceleration", ForceMode::Acceleration, false, true, {0, 50, 0}, {0, 1, 0}},
        {"angular velocity change", ForceMode::VelocityChange, false, true, {0, 0, 1}, {0, 0, 1}},
        {"relative angular change", ForceMode::VelocityChange, true, true, {0, 0, 1}, {1, 0, 0}},
    };
    float x = 0;
    for (const Case& c : cases) {
        Object& o = ball(c.name, {x, 0, 0});
        // Balls of radius 0.5 set 5 m apart cannot touch, so one case does not disturb another.
        x += 5;
        o.transform().setRotation(Quat::euler({0, 90, 0}));
        auto* rb = o.getComponent<Rigidbody>();
        rb->mass = 2;
        // Any angular drag would pull the torque cases below their exact figures.
        rb->angularDrag = 0;
        steps(1);
        // The torque cases use just the two modes that do not depend on inertia, so no inertia
        // enters the expected values: 50 rad/s2 * 0.02 s = 1 rad/s.
        if (c.torque) {
            c.relative ? rb->addRelativeTorque(c.amount, c.mode) : rb->addTorque(c.amount, c.mode);
        } else {
            c.relative ? rb->addRelativeForce(c.amount, c.mode) : rb->addForce(c.amount, c.mode);
        }
        steps(1);
        expectNear(c.torque ? rb->angularVelocity() : rb->velocity(), c.expected);
        // HasFailure looks at the whole test, so after one bad case it would stay true and blame
        // the later ones as well; hence the break.
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << c.name;
            break;
        }
    }
}

TEST_F(PhysicsTest, DragShrinksSpeedEachStep) {
    Object& o = ball("ball", {});
    auto* rb = o.getComponent<Rigidbody>();
    rb->drag = 1.0f;
    rb->setVelocity({10, 0, 0});
    steps(10);
    // Each step divides the speed by 1 + drag * 0.02, which leaves about 8.204 after ten.
    // Multiplying by 0.98 instead would leave about 8.171, well outside the tolerance.
    EXPECT_NEAR(rb->velocity().x, 10.0f / std::pow(1.02f, 10.0f), 1e-3f);
}

TEST_F(PhysicsTest, FreezesHoldTheirAxesAndLeaveTheOthersFree) {
    Object& held = ball("held", {0, 5, 0}, 0.5f, true);
    auto* rb = held.getComponent<Rigidbody>();
    // Rotation about y is the one freedom left.
    rb->setConstraints(FreezePosition | FreezeRotationX | FreezeRotationZ);
    steps(1);
    // Spins about all three axes: x and z must drop to 0, while 3 rad/s about y for one second
    // could reach 172 degrees, so the limit of 30 leaves ample room for slowing down.
    rb->setAngularVelocity({2, 3, 2});
    steps(50);
    expectNear(held.transform().position(), {0, 5, 0}, 1e-4f);
    EXPECT_GT(angleAbout(held.transform().rotation(), {0, 1, 0}), 30.0f) << "free to spin about y";
    EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(rb->angularVelocity().z, 0.0f, 1e-5f);

    // Pushed sideways while frozen: nothing. Then the freezes go and gravity takes it.
    rb->addForce({1000, 0, 0});
    steps(1);
    expectNear(held.transform().position(), {0, 5, 0}, 1e-4f);
    rb->removeFreezes();
    steps(25);
    EXPECT_LT(held.transform().position().y, 4.0f); // half a second of free fall: 1.2 m
}

TEST_F(PhysicsTest, MovingATransformFromCodeMovesItsBody) {
    Object& b = ball("ball", {0, 0, 0});
    auto* rb = b.getComponent<Rigidbody>();
    rb->setVelocity({0, 0, 1});
    steps(1);
    // Replaces the whole position, including the 0.02 m gained along z in the first step. The next
    // step adds 1 m/s * 0.02 s from z = 0, so 0.02 is expected and not 0.04.
    b.transform().setPosition({5, 0, 0});
    steps(1);
    // Placed where code put it, moving on with the velocity it had.
    expectNear(b.transform().position(), {5, 0, 0.02f});
    expectNear(rb->velocity(), {0, 0, 1});
    auto hit = physics.raycast({5, 10, 0.02f}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object(), &b);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);

    // A static collider moved from code is found at its new place.
    Object& post = staticBox("post", {-5, 0, 0}, {1, 1, 1});
    steps(1);
    post.transform().setPosition({-5, 0, 10});
    // Cast without a step after the move, so the query itself has to pick up the new pose.
    auto moved = physics.raycast({-5, 10, 10}, {0, -1, 0});
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->object(), &post);
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    staticBox("ground", {0, -0.5f, 0}, {50, 1, 50});
    Object& pusher = object("pusher", {-2, 0.5f, 0});
    auto* prb = pusher.addComponent<Rigidbody>();
    prb->isKinematic = true;
    pusher.addComponent<BoxCollider>();
    Object& crate = object("crate", {0, 0.5f, 0});
    crate.addComponent<Rigidbody>();
    crate.addComponent<BoxCollider>();
    steps(5);
    for (int i = 0; i < 100; ++i) {
        pusher.transform().translate({0.05f, 0, 0}); // 2.5 m/s
        steps(1);
    }
    // -2 + 100 * 0.05 = 3, with nothing lost to the crate's resistance.
    EXPECT_NEAR(pusher.transform().position().x, 3.0f, 1e-4f) << "simulation never moves a kinematic body";
    // No velocity was set; it comes from how far the transform moved in a step, 0.05 m / 0.02 s.
    EXPECT_NEAR(prb->velocity().x, 2.5f, 0.01f);
    // The pusher's front face ends at 3 + 0.5, so the crate's centre must be beyond it; a crate
    // just touching would be at 4.
    EXPECT_GT(crate.transform().position().x, 3.5f) << "pushed ahead of the pusher";
}

TEST_F(PhysicsTest, KinematicSwitchStopsAndRestartsSimulation) {
    Object& b = ball("ball", {0, 10, 0}, 0.5f, true);
    auto* rb = b.getComponent<Rigidbody>();
    steps(20);
    float fallen = b.transform().position().y;
    // 20 steps are 0.4 s, a fall of about 0.8 m.
    EXPECT_LT(fallen, 9.5f);
    rb->isKinematic = true;
    steps(20);
    EXPECT_FLOAT_EQ(b.transform().position().y, fallen);
    rb->isKinematic = false;
    steps(20);
    // Even a restart from rest falls about 0.8 m in 20 steps, so the check does not depend on the
    // speed from before the switch being kept.
    EXPECT_LT(b.transform().position().y, fallen - 0.5f);
}

TEST_F(PhysicsTest, CentreOfMassMovesTheBalancePointNotTheShape) {
    Object& o = object("block", {0, 2, 0});
    auto* rb = o.addComponent<Rigidbody>();
    rb->useGravity = false;
    rb->centerOfMass = {0, -0.4f, 0};
    o.addComponent<BoxCollider>();
    steps(1);
    expectNear(rb->worldCenterOfMass(), {0, 1.6f, 0});
    auto hit = physics.raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The top face is still at 2 + 0.5: the offset has not shifted the collider.
    EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);
    // Spun about its centre of mass, the object's origin swings around that point.
    rb->setAngularVelocity({0, 0, std::numbers::pi_v<float> / 0.4f}); // half a turn in 20 steps
    steps(20);
    // Without gravity the centre of mass stays at y = 1.6. The origin starts 0.4 above it and
    // after half a turn is 0.4 below, at 1.2.
    expectNear(o.transform().position(), {0, 1.2f, 0}, 0.02f);
}

TEST_F(PhysicsTest, BadSettingsAreReportedAndTheBodyStillWorks) {
    Object& o = ball("heavy", {0, 5, 0}, 0.5f, true);
    // Two bad settings on one object: each needs its own message, and the ball must still fall.
    o.getComponent<Rigidbody>()->mass = -3;
    auto* capsule = o.addComponent<CapsuleCollider>();
    capsule->setDirection(7);
    steps(10);
    auto logged = world.log().recent();
    auto has = [&](const std::string& part) {
        return std::any_of(logged.begin(), logged.end(),
                           [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    EXPECT_TRUE(has("Rigidbody on 'heavy': mass must be above 0"));
    EXPECT_TRUE(has("CapsuleCollider on 'heavy': capsule direction must be 0 (x), 1 (y) or 2 (z), not 7"));
    EXPECT_LT(o.transform().position().y, 5.0f);
}

TEST_F(PhysicsTest, CollidersJoinAndLeaveBodiesAsTheHierarchyChanges) {
    Object& crate = staticBox("crate", {0, 10, 0}, {1, 1, 1});
    auto* box = crate.getComponent<BoxCollider>();
    steps(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);

    // A body added after its collider takes the collider at once and falls.
    auto* rb = crate.addComponent<Rigidbody>();
    // Checked before a step runs, so attaching must not wait for the simulation.
    EXPECT_EQ(box->attachedRigidbody(), rb);
    steps(10);
    EXPECT_LT(crate.transform().position().y, 10.0f);

    // Body disabled: the collider turns static where it is and stays.
    rb->setEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    float y = crate.transform().position().y;
    steps(10);
    // The body had gathered speed in the ten steps before, and none of it may carry on once the
    // collider is static.
    EXPECT_FLOAT_EQ(crate.transform().position().y, y);
    auto hit = physics.raycast({0, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, box);

    // A static collider put under a body moves with it.
    Object& cart = object("cart", {5, 10, 0});
    auto* cartBody = cart.addComponent<Rigidbody>();
    cart.addComponent<SphereCollider>();
    Object& flag = staticBox("flag", {5, 12, 0}, {0.2f, 1, 0.2f});
    steps(1);
    flag.setParent(&cart);
    // Read after the reparenting, not taken as 12 - 10, because the cart has already dropped
    // slightly in the step before while the flag stood still.
    float offset = flag.transform().localPosition().y;
    steps(1);
    EXPECT_EQ(flag.getComponent<BoxCollider>()->attachedRigidbody(), cartBody);
    steps(20);
    EXPECT_LT(flag.transform().position().y, 11.5f) << "falls with the cart";
    // The flag has to keep its place on the cart, so both must have fallen by the same amount.
    EXPECT_NEAR(flag.transform().position().y - cart.transform().position().y, offset, 1e-4f);
}
