#include "PhysicsTestSupport.h"

#include <algorithm>
#include <functional>

using namespace furrow;
using namespace furrow::physicstest;

namespace {

std::vector<std::string> run(const std::string& who, const char* event, const std::string& other, int first,
                             int last) {
    std::vector<std::string> out;
    for (int s = first; s <= last; ++s) {
        out.push_back(std::to_string(s) + " " + who + " " + event + " " + other);
    }
    return out;
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

} // namespace

TEST_F(PhysicsTest, TriggerReportsEnterEveryStayAndExitToBothSides) {
    Object& zone = staticBox("zone", {0, 0, 0}, {2, 2, 2}, true);
    Object& b = ball("ball", {-3.05f, 0, 0});
    record(zone);
    record(b);
    b.getComponent<Rigidbody>()->setVelocity({5, 0, 0});
    steps(60);

    // Contacts are found at the pose a step starts from: x = -3.05 + 0.1 * (step - 1). The ball
    // (radius 0.5) overlaps the zone (half size 1) while |x| < 1.5: steps 17 to 46.
    EXPECT_EQ(linesOf("ball"), joined({run("ball", "trigger-enter", "zone", 17, 17),
                                       run("ball", "trigger-stay", "zone", 18, 46),
                                       run("ball", "trigger-exit", "zone", 47, 47)}));
    EXPECT_EQ(linesOf("zone"), joined({run("zone", "trigger-enter", "ball", 17, 17),
                                       run("zone", "trigger-stay", "ball", 18, 46),
                                       run("zone", "trigger-exit", "ball", 47, 47)}));
}

namespace {

enum class Kind {
    StaticSolid,
    StaticTrigger,
    KinematicSolid,
    KinematicTrigger,
    DynamicSolid,
    DynamicTrigger
};

const char* kindName(Kind k) {
    switch (k) {
    case Kind::StaticSolid:
        return "static solid";
    case Kind::StaticTrigger:
        return "static trigger";
    case Kind::KinematicSolid:
        return "kinematic solid";
    case Kind::KinematicTrigger:
        return "kinematic trigger";
    case Kind::DynamicSolid:
        return "dynamic solid";
    case Kind::DynamicTrigger:
        return "dynamic trigger";
    }
    return "?";
}

} // namespace

TEST_F(PhysicsTest, PairRulesDecideWhichOverlapsReport) {
    struct Case {
        Kind a, b;
        const char* expected; // first event A gets, or "" for none
    } cases[] = {
        {Kind::StaticSolid, Kind::StaticSolid, ""},
        {Kind::StaticTrigger, Kind::StaticTrigger, ""},
        {Kind::StaticTrigger, Kind::StaticSolid, ""},
        {Kind::StaticSolid, Kind::KinematicSolid, ""},
        {Kind::KinematicSolid, Kind::KinematicSolid, ""},
        {Kind::StaticTrigger, Kind::KinematicSolid, "trigger-enter"},
        {Kind::StaticTrigger, Kind::KinematicTrigger, "trigger-enter"},
        {Kind::StaticSolid, Kind::KinematicTrigger, "trigger-enter"},
        {Kind::KinematicTrigger, Kind::KinematicTrigger, "trigger-enter"},
        {Kind::KinematicSolid, Kind::KinematicTrigger, "trigger-enter"},
        {Kind::StaticTrigger, Kind::DynamicSolid, "trigger-enter"},
        {Kind::StaticSolid, Kind::DynamicTrigger, "trigger-enter"},
        {Kind::StaticSolid, Kind::DynamicSolid, "collision-enter"},
        {Kind::KinematicSolid, Kind::DynamicSolid, "collision-enter"},
        {Kind::DynamicSolid, Kind::DynamicSolid, "collision-enter"},
    };
    auto make = [&](const std::string& name, Kind kind, Vec3 at) -> Object& {
        Object& o = object(name, at);
        if (kind != Kind::StaticSolid && kind != Kind::StaticTrigger) {
            auto* rb = o.addComponent<Rigidbody>();
            rb->useGravity = false;
            rb->isKinematic = kind == Kind::KinematicSolid || kind == Kind::KinematicTrigger;
        }
        auto* box = o.addComponent<BoxCollider>();
        box->setTrigger(kind == Kind::StaticTrigger || kind == Kind::KinematicTrigger ||
                        kind == Kind::DynamicTrigger);
        record(o);
        return o;
    };
    int i = 0;
    for (const Case& c : cases) {
        Vec3 at{10.0f * static_cast<float>(i), 0, 0};
        make("A" + std::to_string(i), c.a, at);
        make("B" + std::to_string(i), c.b, at + Vec3{0.5f, 0.2f, 0});
        ++i;
    }
    steps(2);
    i = 0;
    for (const Case& c : cases) {
        std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i);
        auto got = linesOf(a);
        std::string want = *c.expected ? "1 " + a + " " + c.expected + " " + b : "";
        EXPECT_EQ(got.empty() ? "" : got.front(), want) << kindName(c.a) << " with " << kindName(c.b);
        ++i;
    }
}

TEST_F(PhysicsTest, CollisionCarriesContactPointsNormalsAndImpactVelocity) {
    Object& ground = staticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
    Object& box = object("crate", {0, 1.5f, 0});
    auto* rb = box.addComponent<Rigidbody>();
    box.addComponent<BoxCollider>();
    record(ground);
    record(box);

    for (int i = 0; i < 100 && collisions().empty(); ++i) {
        steps(1);
    }
    ASSERT_EQ(collisions().size(), 2u) << "both sides hear of the collision in the same step";
    const Collision& mine =
        collisions()[0].thisCollider == box.getComponent<BoxCollider>() ? collisions()[0] : collisions()[1];
    const Collision& theirs = &mine == &collisions()[0] ? collisions()[1] : collisions()[0];

    EXPECT_EQ(mine.collider, ground.getComponent<BoxCollider>());
    EXPECT_EQ(mine.object, &ground);
    EXPECT_EQ(mine.rigidbody, nullptr);
    ASSERT_FALSE(mine.contacts.empty());
    for (const ContactPoint& p : mine.contacts) {
        expectNear(p.normal, {0, 1, 0}, 1e-3f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_LE(p.separation, PhysicsWorld::kContactOffset);
    }
    // Dropped from 1 m (bottom at 1.0): about 4.4 m/s, seen from the crate as the ground coming up.
    EXPECT_NEAR(mine.relativeVelocity.y, 4.43f, 0.3f);

    EXPECT_EQ(theirs.rigidbody, rb);
    EXPECT_EQ(theirs.thisCollider, ground.getComponent<BoxCollider>());
    ASSERT_FALSE(theirs.contacts.empty());
    expectNear(theirs.contacts[0].normal, {0, -1, 0}, 1e-3f);
    EXPECT_NEAR(theirs.relativeVelocity.y, -4.43f, 0.3f);

    // Resting: a stay every step and no exit.
    long entered = physics.steps();
    lines().clear();
    steps(100);
    EXPECT_EQ(linesOf("crate"), run("crate", "collision-stay", "ground", static_cast<int>(entered) + 1,
                                    static_cast<int>(entered) + 100));

    // Lifted away by code: the pair ends with an exit that has no points.
    lines().clear();
    collisions().clear();
    box.transform().setPosition({0, 5, 0});
    steps(1);
    EXPECT_EQ(linesOf("crate"), run("crate", "collision-exit", "ground", static_cast<int>(entered) + 101,
                                    static_cast<int>(entered) + 101));
    ASSERT_FALSE(collisions().empty());
    EXPECT_TRUE(collisions()[0].contacts.empty());
}

TEST_F(PhysicsTest, DeactivatingDestroyingOrDisablingEndsContactsWithoutExit) {
    Object& zone = staticBox("zone", {0, 0, 0}, {4, 4, 4}, true);
    Object& b = ball("ball", {0, 0, 0});
    record(zone);
    ContactRecorder& ballEars = record(b);
    steps(2);
    EXPECT_EQ(linesAt(1),
              (std::vector<std::string>{"1 ball trigger-enter zone", "1 zone trigger-enter ball"}));

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> next; // the log of the step after it, sorted
    };
    auto* zoneCollider = zone.getComponent<BoxCollider>();
    Step script[] = {
        {"deactivate the ball", [&] { b.setActive(false); }, {}},
        {"reactivate it",
         [&] { b.setActive(true); },
         {"@ ball trigger-enter zone", "@ zone trigger-enter ball"}},
        {"disable the zone's collider", [&] { zoneCollider->setEnabled(false); }, {}},
        {"enable it",
         [&] { zoneCollider->setEnabled(true); },
         {"@ ball trigger-enter zone", "@ zone trigger-enter ball"}},
        {"disable the ball's recorder", [&] { ballEars.setEnabled(false); }, {"@ zone trigger-stay ball"}},
        {"deactivate the zone", [&] { zone.setActive(false); }, {}},
        {"reactivate it", [&] { zone.setActive(true); }, {"@ zone trigger-enter ball"}},
        // Destruction waits for the end of the frame: this step still sees the ball.
        {"destroy the ball", [&] { b.destroy(); }, {"@ zone trigger-stay ball"}},
    };
    for (const Step& s : script) {
        s.act();
        steps(1);
        std::vector<std::string> want;
        for (std::string l : s.next) {
            want.push_back(std::to_string(physics.steps()) + l.substr(1));
        }
        EXPECT_EQ(linesAt(physics.steps()), want) << s.what;
    }
    // The ball is gone at the end of that frame: from then on nothing touches the zone.
    steps(1);
    EXPECT_TRUE(linesAt(physics.steps()).empty());
    EXPECT_EQ(physics.touchingPairs(), 0u);
}

TEST_F(PhysicsTest, CollidersOfABodyReportPerPairAndToTheBodyObject) {
    Object& cart = object("cart", {0, 0, 0});
    auto* rb = cart.addComponent<Rigidbody>();
    rb->useGravity = false;
    Object& bumper = object("bumper", {0, 0, 2}, &cart);
    auto* bumperCollider = bumper.addComponent<SphereCollider>();
    Object& tail = object("tail", {0, 0, -2}, &cart);
    tail.addComponent<SphereCollider>();
    record(cart);
    record(bumper);
    record(tail);
    Object& zone = staticBox("zone", {0, 0, 2}, {1, 1, 1}, true);
    record(zone);
    steps(1);
    EXPECT_EQ(linesAt(1),
              (std::vector<std::string>{"1 bumper trigger-enter zone", "1 cart trigger-enter zone",
                                        "1 zone trigger-enter bumper"}));

    // Driven into a wall with the tail: the body's object hears which of its colliders met it.
    Object& wall = staticBox("wall", {0, 0, -4}, {10, 10, 1});
    record(wall);
    rb->setVelocity({0, 0, -5});
    collisions().clear();
    for (int i = 0; i < 50 && collisions().empty(); ++i) {
        steps(1);
    }
    ASSERT_FALSE(collisions().empty());
    std::vector<std::string> heard = linesAt(physics.steps());
    std::erase_if(heard, [](const std::string& l) { return l.find("collision") == std::string::npos; });
    std::string s = std::to_string(physics.steps());
    EXPECT_EQ(heard,
              (std::vector<std::string>{s + " cart collision-enter wall", s + " tail collision-enter wall",
                                        s + " wall collision-enter tail"}));
    for (const Collision& c : collisions()) {
        if (c.collider == wall.getComponent<BoxCollider>()) {
            EXPECT_EQ(c.thisCollider, tail.getComponent<SphereCollider>());
        } else {
            EXPECT_EQ(c.rigidbody, rb);
        }
    }
    EXPECT_NE(bumperCollider->attachedRigidbody(), nullptr);
    EXPECT_EQ(bumperCollider->attachedRigidbody(), rb);
}

TEST_F(PhysicsTest, EventsOfOneStepComeExitsFirstThenEntersThenStaysInCreationOrder) {
    // Four zones in a row 3 m apart; a kinematic probe with a trigger that spans two of them.
    std::vector<Object*> zones;
    for (int i = 0; i < 4; ++i) {
        zones.push_back(
            &staticBox("z" + std::to_string(i), {3.0f * static_cast<float>(i), 0, 0}, {2, 2, 2}, true));
    }
    Object& probe = object("probe", {1.5f, 0, 0});
    auto* rb = probe.addComponent<Rigidbody>();
    rb->isKinematic = true;
    auto* reach = probe.addComponent<BoxCollider>();
    reach->setTrigger(true);
    reach->setSize({3.5f, 1, 1});
    record(probe);
    steps(1);
    EXPECT_EQ(linesOf("probe"),
              (std::vector<std::string>{"1 probe trigger-enter z0", "1 probe trigger-enter z1"}));
    // Moved by code: leaves z0 and z1, enters z2 and z3.
    lines().clear();
    probe.transform().setPosition({7.5f, 0, 0});
    steps(1);
    EXPECT_EQ(linesOf("probe"),
              (std::vector<std::string>{"2 probe trigger-exit z0", "2 probe trigger-exit z1",
                                        "2 probe trigger-enter z2", "2 probe trigger-enter z3"}));
    // Back over z1 and z2: one exit, one enter, one stay in a single step.
    lines().clear();
    probe.transform().setPosition({4.5f, 0, 0});
    steps(1);
    EXPECT_EQ(linesOf("probe"),
              (std::vector<std::string>{"3 probe trigger-exit z3", "3 probe trigger-enter z1",
                                        "3 probe trigger-stay z2"}));
}

TEST_F(PhysicsTest, StaticTriggerPiecesNeverPairWithEachOtherOrTheGround) {
    staticBox("ground", {0, -0.5f, 0}, {100, 1, 100});
    // 600 pieces edge to edge, sunk into the ground: every box touches its neighbours and the ground.
    for (int i = 0; i < 600; ++i) {
        float x = static_cast<float>(i % 30) - 15.0f, z = static_cast<float>(i / 30) - 10.0f;
        staticBox("piece", {x, 0, z}, {1.02f, 0.2f, 1.02f}, true);
    }
    steps(2);
    EXPECT_EQ(physics.candidatePairs(), 0u);
    EXPECT_EQ(physics.touchingPairs(), 0u);

    // A ball resting over one piece's middle pairs with that piece and the ground, nothing else.
    Object& b = ball("ball", {0, 0.3f, 0}, 0.3f, true);
    record(b);
    steps(2);
    EXPECT_EQ(physics.candidatePairs(), 2u);
    EXPECT_EQ(linesAt(physics.steps()),
              (std::vector<std::string>{std::to_string(physics.steps()) + " ball collision-stay ground",
                                        std::to_string(physics.steps()) + " ball trigger-stay piece"}));
}

TEST_F(PhysicsTest, ABodyAsleepInsideATriggerKeepsStaying) {
    staticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
    Object& zone = staticBox("zone", {0, 1, 0}, {4, 2, 4}, true);
    Object& crate = object("crate", {0, 0.5f, 0});
    crate.addComponent<Rigidbody>();
    crate.addComponent<BoxCollider>();
    record(zone);
    steps(250);
    EXPECT_TRUE(crate.getComponent<Rigidbody>()->isSleeping());
    EXPECT_EQ(linesOf("zone"), joined({run("zone", "trigger-enter", "crate", 1, 1),
                                       run("zone", "trigger-stay", "crate", 2, 250)}));
}

// A body held against a wall whose gap the solver (here: code) shakes by a few centimetres is
// one collision; it begins again only after the body has really left the wall.
TEST_F(PhysicsTest, AContactThatPersistsThroughJitterIsOneCollision) {
    Object& wall = staticBox("wall", {1, 0, 0}, {1, 4, 4});
    Object& crate = object("crate", {0, 0, 0});
    auto* rb = crate.addComponent<Rigidbody>();
    rb->useGravity = false;
    crate.addComponent<BoxCollider>();
    record(crate);
    (void)wall;
    auto holdAt = [&](float gap, int n) {
        for (int i = 0; i < n; ++i) {
            // Faces meet at x = 0.5; a small push keeps the box on the wall between moves.
            crate.transform().setPosition({-gap, 0, 0});
            rb->setVelocity({0.05f, 0, 0});
            steps(1);
        }
    };
    auto enters = [&] {
        auto l = linesOf("crate");
        return std::count_if(l.begin(), l.end(), [](const std::string& s) {
            return s.find("collision-enter") != std::string::npos;
        });
    };
    for (int cycle = 0; cycle < 40; ++cycle) {
        holdAt(0.0f, 3);
        holdAt(cycle % 2 ? 0.015f : 0.03f, 2);
    }
    EXPECT_EQ(enters(), 1);
    auto l = linesOf("crate");
    EXPECT_EQ(std::count_if(l.begin(), l.end(),
                            [](const std::string& s) { return s.find("exit") != std::string::npos; }),
              0);

    // Backed off half a metre: apart at last, and the next touch is a new collision.
    holdAt(0.5f, 30);
    holdAt(0.0f, 3);
    EXPECT_EQ(enters(), 2);
}

// A collider nothing listens on is passed over; one that gains a listener (its own object's, or
// its body's) while touching is heard from the next step on, and one that loses it goes quiet.
TEST_F(PhysicsTest, ListenersAddedOrRemovedDuringAContactAreHeardFromTheNextStep) {
    Object& zone = staticBox("zone", {0, 0, 0}, {2, 2, 2}, true);
    Object& b = ball("ball", {0, 0, 0});
    Object& part = object("part", {}, &b); // a trigger riding on the ball's body
    part.addComponent<SphereCollider>()->setTrigger(true);
    steps(3);
    ASSERT_TRUE(lines().empty());
    ContactRecorder& onZone = record(zone);
    steps(1);
    EXPECT_EQ(linesOf("zone"),
              joined({run("zone", "trigger-stay", "ball", 4, 4), run("zone", "trigger-stay", "part", 4, 4)}));
    record(b); // the body's object hears its part's contacts too
    steps(1);
    EXPECT_EQ(linesAt(5),
              joined({run("ball", "trigger-stay", "zone", 5, 5), run("ball", "trigger-stay", "zone", 5, 5),
                      run("zone", "trigger-stay", "ball", 5, 5), run("zone", "trigger-stay", "part", 5, 5)}));
    world.destroy(onZone); // gone at the end of this frame
    steps(2);
    EXPECT_EQ(linesAt(7),
              joined({run("ball", "trigger-stay", "zone", 7, 7), run("ball", "trigger-stay", "zone", 7, 7)}));
}
