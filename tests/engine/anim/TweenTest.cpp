/*
 * Drives position, rotation and scale tweens through the fixture's Tweens system and checks when
 * they end and what pose they leave. A tween is started by a call, advances with the scaled time
 * of each step(), and must end on exactly the pose that the direct Transform setter gives. Most
 * end poses are therefore compared with ==, while positions on the way may use expectNear. Tweens
 * are tracked per object and channel, which decides what a new tween replaces and what isRunning()
 * answers.
 */
#include "AnimTestTypes.h"

#include "engine/anim/Tweens.h"
#include "engine/core/TypeRegistry.h"

#include <functional>

using namespace furrow;
using namespace furrow::animtest;

namespace {

class TweenTest : public MotionFixture {
  protected:
    Tweens& tw = motion.tweens;
};

// One kind of tween paired with the direct call that must give the same result. The float passed
// to start is the duration in seconds, so the test chooses the timing and the case only the
// target.
struct TweenCase {
    const char* name;
    std::function<void(Tweens&, Object&, float)> start;
    // The same end state, reached directly on a second object.
    std::function<void(Object&)> reference;
};

std::vector<TweenCase> tweenCases() {
    const Vec3 point{4, 3, -2};
    return {
        {"rotateLocal",
         [](Tweens& t, Object& o, float s) {
             t.rotateLocal(o, {10, 200, 30}, s);
         },
         [](Object& o) {
             o.transform().setLocalEulerAngles({10, 200, 30});
         }},
        {"lookAt", [point](Tweens& t, Object& o, float s) { t.lookAt(o, point, s); },
         [point](Object& o) {
             o.transform().lookAt(point);
         }},
        {"moveTo",
         [](Tweens& t, Object& o, float s) {
             t.moveTo(o, {3, -1, 7}, s);
         },
         [](Object& o) {
             o.transform().setPosition({3, -1, 7});
         }},
        {"moveLocal",
         [](Tweens& t, Object& o, float s) {
             t.moveLocal(o, {0, 2, 0}, s, Ease::InOut);
         },
         [](Object& o) {
             o.transform().setLocalPosition({0, 2, 0});
         }},
        {"scaleTo",
         [](Tweens& t, Object& o, float s) {
             t.scaleTo(o, {2, 2, 0.5f}, s);
         },
         [](Object& o) {
             o.transform().setLocalScale({2, 2, 0.5f});
         }},
    };
}

// Compares local values bit for bit with no tolerance, so a tween that stops a rounding error
// short of its target counts as a different pose.
bool samePose(const Transform& a, const Transform& b) {
    return a.localPosition() == b.localPosition() && a.localRotation() == b.localRotation() &&
           a.localScale() == b.localScale();
}

// Starts a tween from inside update(), as game code does.
class AnimTestTweenStarter : public Behaviour {
  public:
    // Runs every frame, so the flag is needed: a fresh tween each time would replace the running
    // one on the rotation channel and the turn would never finish.
    void update() override {
        if (!started) {
            started = true;
            world().find<Tweens>()->rotateLocal(object(), {0, 90, 0}, 0.3f);
        }
    }
    bool started = false;
};

} // namespace

FURROW_TYPE(AnimTestTweenStarter) {}

TEST_F(TweenTest, ReachesTheTargetExactlyAtTheGivenScaledTime) {
    for (const auto& c : tweenCases()) {
        SCOPED_TRACE(c.name);
        Object& parent = scene.createObject("Parent");
        // The parent is moved and turned so that local and world values differ; a tween that mixed
        // up the two spaces would miss the reference. Both children start at the same local
        // position, because lookAt depends on where the object stands.
        parent.transform().setPosition({1, 0, 1});
        parent.transform().setEulerAngles({0, 45, 0});
        Object& o = scene.createObject("Moved", &parent);
        o.transform().setLocalPosition({0, 1, 0});
        Object& ref = scene.createObject("Reference", &parent);
        ref.transform().setLocalPosition({0, 1, 0});
        c.reference(ref);

        // Half speed: 1 s of scaled time takes 20 frames of 0.1 s.
        world.time().setTimeScale(0.5f);
        c.start(tw, o, 1.0f);
        // 19 frames give 0.95 s of scaled time, just short of the 1 s duration; the twentieth
        // completes it.
        step(19);
        EXPECT_TRUE(tw.isRunning(o));
        EXPECT_FALSE(samePose(o.transform(), ref.transform()));
        step(1);
        EXPECT_TRUE(samePose(o.transform(), ref.transform()));
        EXPECT_FALSE(tw.isRunning(o));
        world.time().setTimeScale(1.0f);
        parent.destroy();
        step(1);
    }
}

TEST_F(TweenTest, StandsStillAtTimeScaleZero) {
    Object& o = scene.createObject("Lid");
    tw.moveTo(o, {10, 0, 0}, 1.0f);
    step(4);
    Vec3 halfway = o.transform().position();
    expectNear(halfway, {4, 0, 0});
    world.time().setTimeScale(0);
    step(50);
    EXPECT_EQ(o.transform().position(), halfway);
    EXPECT_TRUE(tw.isRunning(o, TweenChannel::Position));
    world.time().setTimeScale(1);
    // The 0.4 s from before the standstill still count: five more frames make 0.9 s, and the sixth
    // reaches the full second.
    step(5);
    EXPECT_TRUE(tw.isRunning(o));
    step(1);
    EXPECT_FALSE(tw.isRunning(o));
    EXPECT_EQ(o.transform().position(), (Vec3{10, 0, 0}));
}

TEST_F(TweenTest, NewTweenReplacesTheRunningOneOfItsChannel) {
    Object& o = scene.createObject("Head");
    tw.rotateLocal(o, {0, 90, 0}, 1.0f);
    tw.moveTo(o, {0, 0, 5}, 1.0f);
    step(5);
    Quat midway = o.transform().localRotation();
    // lookAt and rotateLocal share the rotation channel; the move goes on.
    tw.lookAt(o, {-10, 2.5f, 0}, 1.0f);
    EXPECT_EQ(o.transform().localRotation(), midway);
    EXPECT_EQ(tw.runningCount(), 2u);
    // The move has now had its full second, but the lookAt only half of its own, since a
    // replacement starts its time from zero.
    step(5);
    EXPECT_FALSE(tw.isRunning(o, TweenChannel::Position));
    EXPECT_EQ(o.transform().position(), (Vec3{0, 0, 5}));
    EXPECT_TRUE(tw.isRunning(o, TweenChannel::Rotation));
    step(5);
    Object& ref = scene.createObject("Reference");
    // The reference looks from (0, 0, 5), where the move ended, not from (0, 0, 2.5), where the
    // object stood when lookAt was called. The turn must therefore aim from the object's current
    // place.
    ref.transform().setPosition({0, 0, 5});
    ref.transform().lookAt({-10, 2.5f, 0});
    EXPECT_EQ(o.transform().rotation(), ref.transform().rotation());
    EXPECT_GT(angleBetween(o.transform().rotation(), Quat::euler({0, 90, 0})), 45.0f);
}

TEST_F(TweenTest, TweensOfDestroyedObjectsEndQuietlyAndCancelLeavesThePose) {
    Object& gone = scene.createObject("Gone");
    Object& kept = scene.createObject("Kept");
    tw.moveTo(gone, {1, 1, 1}, 1.0f);
    tw.scaleTo(kept, {3, 3, 3}, 1.0f);
    step(2);
    gone.destroy();
    step(1);
    EXPECT_EQ(tw.runningCount(), 1u);
    Vec3 scaleNow = kept.transform().localScale();
    tw.cancel(kept);
    step(10);
    EXPECT_EQ(kept.transform().localScale(), scaleNow);
    EXPECT_EQ(tw.runningCount(), 0u);
    // A duration of zero sets the pose within the call itself; no step follows before the checks,
    // and nothing is left running.
    tw.rotateLocal(kept, {0, 0, 30}, 0.0f);
    EXPECT_EQ(kept.transform().localRotation(), normalize(Quat::euler({0, 0, 30})));
    EXPECT_FALSE(tw.isRunning(kept));
}

TEST_F(TweenTest, TweenStartedInUpdateCountsFromThatFrame) {
    Object& o = scene.createObject("Door");
    o.addComponent<AnimTestTweenStarter>();
    step(1); // starts the tween in update: this frame's time is already past
    // These two frames bring the 0.3 s tween to 0.2 s. Had the starting frame been counted too, it
    // would already be over here.
    step(2);
    EXPECT_TRUE(tw.isRunning(o));
    step(1);
    EXPECT_FALSE(tw.isRunning(o));
    EXPECT_EQ(o.transform().localRotation(), normalize(Quat::euler({0, 90, 0})));
}
