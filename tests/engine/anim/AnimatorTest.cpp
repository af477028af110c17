/*
 * Plays clips on a small tree, Rig with a child Arm, and checks what the Animator and Animation
 * components write to it, call on it and log. With the default step of 0.1 s, a clip started
 * before the first frame stands at 0.1 s after frame 1 and at 0.3 s after frame 3, and the
 * expected values and the frame tags in the journal follow from that. Board stands outside the
 * tree and serves as another target for events. The settings go in while Rig is inactive, so
 * activating it is what starts playback.
 */
#include "AnimTestTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

using namespace furrow;
using namespace furrow::animtest;

namespace {

// Mixes linear curves with two stepped ones. A stepped curve holds its value until the next key,
// so the alpha drops to 0 at 0.5 s and the paint is disabled at 0.8 s, with nothing in between.
const char* kSwing = R"({"name": "Swing", "duration": 1.0, "curves": [
    {"property": "Transform.localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 4, 6]}]},
    {"path": "Arm", "property": "Transform.localRotation.y", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
    {"path": "Arm", "property": "AnimTestGauge.fillAmount", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
    {"path": "Arm", "property": "AnimTestGauge.color.a", "interpolation": "step",
     "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]},
    {"path": "Arm", "property": "AnimTestGauge.notches", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]},
    {"path": "Arm", "property": "AnimTestPaint.tint",
     "keys": [{"time": 0, "value": [1, 0, 0, 1]}, {"time": 1, "value": [0, 0, 1, 1]}]},
    {"path": "Arm", "property": "AnimTestPaint.enabled", "interpolation": "step",
     "keys": [{"time": 0, "value": 1}, {"time": 0.8, "value": 0}]}
]})";

// The events are listed out of time order but are expected at 0, 0.3 and 0.5 s. Only Say has a
// path, so the other two go to the root object.
const char* kBeat = R"({"name": "Beat", "duration": 1.0, "loop": true, "events": [
    {"time": 0.5, "path": "Arm", "op": "Say", "arg": "hi"},
    {"time": 0, "op": "Ping"},
    {"time": 0.3, "op": "Add", "arg": 2}
]})";

// A fill from 0 to 1 over a second, with the state name given.
std::shared_ptr<const AnimationClip> fill(const std::string& name, float from = 0, float to = 1,
                                          float seconds = 1) {
    // The clip is put together as text and parsed like any other. For example, fill("Walk", 1, 0,
    // 2) gives a two second clip with a key of 1 at 0 s and a key of 0 at 2 s. The name goes in
    // unescaped, so it must not hold quotes or backslashes.
    return clipFrom(R"({"name": ")" + name + R"(", "duration": )" + std::to_string(seconds) +
                    R"(, "curves": [{"path": "Arm", "property": "AnimTestGauge.fillAmount", "keys": [
                        {"time": 0, "value": )" +
                    std::to_string(from) + R"(}, {"time": )" + std::to_string(seconds) + R"(, "value": )" +
                    std::to_string(to) + "}]}]}");
}

std::vector<AnimationClipRef> refs(std::vector<std::shared_ptr<const AnimationClip>> clips) {
    std::vector<AnimationClipRef> out;
    for (auto& c : clips) {
        out.push_back({"", std::move(c)});
    }
    return out;
}

// The members are initialised in the order they are declared and before the constructor body, so
// Rig must stay above Arm, which takes it as parent, and Arm above the two components added to it.
class AnimatorTest : public MotionFixture {
  protected:
    AnimatorTest() {
        arm->addComponent<AnimTestProbe>();
        rig->addComponent<AnimTestProbe>();
        board.addComponent<AnimTestProbe>();
    }

    // Added while the rig is inactive, so it starts with its settings in place.
    Animator& animator(std::vector<std::shared_ptr<const AnimationClip>> clips, std::string state = "") {
        rig->setActive(false);
        auto* a = rig->addComponent<Animator>();
        a->clips = refs(std::move(clips));
        a->state = std::move(state);
        rig->setActive(true);
        return *a;
    }

    Object* rig = &scene.createObject("Rig");
    Object* arm = &scene.createObject("Arm", rig);
    Object& board = scene.createObject("Board");
    AnimTestGauge* gauge = arm->addComponent<AnimTestGauge>();
    AnimTestPaint* paint = arm->addComponent<AnimTestPaint>();
};

} // namespace

// At 0.3 s the linear curves are three tenths of the way: the position is 0.3 * (2, 4, 6), the
// angle 27 degrees and the notches 3. The next seven frames reach the end at 1 s, where the last
// keys must be met exactly.
TEST_F(AnimatorTest, CurvesDriveTransformsFieldsAndAccessors) {
    animator({clipFrom(kSwing)});
    step(3);
    expectNear(rig->transform().localPosition(), {0.6f, 1.2f, 1.8f});
    EXPECT_NEAR(arm->transform().localEulerAngles().y, 27.0f, 1e-3f);
    EXPECT_NEAR(gauge->fillAmount, 0.3f, 1e-5f);
    EXPECT_EQ(gauge->color.a, 1.0f);
    EXPECT_EQ(gauge->color.r, 1.0f); // the other channels keep their values
    EXPECT_EQ(gauge->notches, 3);
    EXPECT_NEAR(paint->tint().r, 0.7f, 1e-5f);
    EXPECT_NEAR(paint->tint().b, 0.3f, 1e-5f);
    EXPECT_TRUE(paint->enabled());
    step(7);
    EXPECT_EQ(rig->transform().localPosition(), (Vec3{2, 4, 6}));
    EXPECT_EQ(gauge->fillAmount, 1.0f);
    EXPECT_EQ(gauge->color.a, 0.0f);
    EXPECT_EQ(gauge->notches, 10);
    EXPECT_EQ(paint->tint(), (Color{0, 0, 1, 1}));
    EXPECT_FALSE(paint->enabled());
}

// Frame 10 reaches 1.0 s, which is also time 0 of the next loop, so Ping comes again in frame 10
// and not in frame 11. The other two follow at 1.3 s and 1.5 s, frames 13 and 15.
TEST_F(AnimatorTest, EventsCallOperationsByNameAtTheirFrameEveryLoop) {
    animator({clipFrom(kBeat)});
    step(16);
    std::vector<std::string> expected = {"Rig:Ping@1",  "Rig:Add2@3",  "Arm:Say hi@5",
                                         "Rig:Ping@10", "Rig:Add2@13", "Arm:Say hi@15"};
    EXPECT_EQ(journal(world), expected);
}

TEST_F(AnimatorTest, EventsGoToTheEventTarget) {
    Animator& a = animator({clipFrom(kBeat)});
    a.eventTarget = &board;
    // Enabling starts the state again, this time with the new target set. No frame has run yet, so
    // nothing was journaled for Rig beforehand.
    a.setEnabled(false);
    a.setEnabled(true);
    step(4);
    std::vector<std::string> expected = {"Board:Ping@1", "Board:Add2@3"};
    EXPECT_EQ(journal(world), expected);
    // Event paths are looked up below the event target, not below the animator's own object. Arm
    // is a child of Rig, so Say finds no receiver here and leaves only a log line.
    step(1);
    EXPECT_TRUE(logged("animation 'Beat' on 'Rig': event 'Say' at 0.5 s: no object 'Arm' below 'Board'"));
}

// Both events of A are due at 0.2 s, but the switch comes first and drops the Ping behind it. B's
// event at time 0 then fires in frame 3, the frame after the switch, rather than within the same
// step.
TEST_F(AnimatorTest, AnEventThatSwitchesStateEndsTheOldClipsStep) {
    Animator& a = animator(
        {clipFrom(R"({"name": "A", "duration": 1, "events": [
                                {"time": 0.2, "op": "Switch", "arg": "B"}, {"time": 0.2, "op": "Ping"}]})"),
         clipFrom(R"({"name": "B", "duration": 1, "events": [{"time": 0, "op": "Add", "arg": 1}]})")});
    step(3);
    std::vector<std::string> expected = {"Rig:Switch B@2", "Rig:Add1@3"};
    EXPECT_EQ(journal(world), expected);
    EXPECT_EQ(a.currentState(), "B");
}

// The three frames at normal speed journal Ping and Add, hence two lines, and the state time then
// stays at 0.3 s.
TEST_F(AnimatorTest, SpeedZeroStopsIt) {
    Animator& a = animator({clipFrom(kSwing), clipFrom(kBeat)}, "Beat");
    step(3);
    a.speed = 0;
    step(20);
    EXPECT_EQ(journal(world).size(), 2u);
    EXPECT_NEAR(a.stateTime(), 0.3, 1e-6);
    // A state can be chosen while the speed is 0. The gauge starts out at 1, so reading 0 shows
    // that the first pose of Swing is written even though its time stands still.
    a.play("Swing");
    step(10);
    EXPECT_EQ(gauge->fillAmount, 0.0f);
    // Two frames of 0.1 s at speed 2 move the clip on by 0.4 s.
    a.type().findOperation("SetSpeed")->call(a, Arg{2.0f});
    step(2);
    EXPECT_NEAR(gauge->fillAmount, 0.4f, 1e-5f);
}

// Disabling leaves the last written value in place. Enabling goes back to the state named in the
// component's settings, Beat, and not to Idle, which was chosen later through play(). Six frames,
// three disabled ones and one more make the Ping land in frame 10.
TEST_F(AnimatorTest, ReenablingRestartsFromTheStart) {
    Animator& a = animator({fill("Idle"), clipFrom(kBeat)}, "Beat");
    a.play("Idle");
    step(6);
    EXPECT_NEAR(gauge->fillAmount, 0.6f, 1e-5f);
    a.setEnabled(false);
    step(3);
    EXPECT_NEAR(gauge->fillAmount, 0.6f, 1e-5f);
    a.setEnabled(true);
    EXPECT_EQ(a.currentState(), "Beat");
    EXPECT_EQ(a.stateTime(), 0.0);
    journal(world).clear();
    step(1);
    std::vector<std::string> expected = {"Rig:Ping@10"};
    EXPECT_EQ(journal(world), expected);
}

// A new clip set keeps the current state's name if it has a clip of that name, but always restarts
// the time. The new Walk falls from 1 to 0 over two seconds, so one frame gives 0.95. Without a
// Walk the first clip, Run, starts at 0.5 and gives 0.55 after a frame. Asking for an unknown
// state logs a line and changes nothing.
TEST_F(AnimatorTest, AReplacedClipSetStartsFromItsBeginning) {
    Animator& a = animator({fill("Idle"), fill("Walk")});
    a.type().findOperation("Play")->call(a, Arg{std::string("Walk")});
    step(6);
    EXPECT_NEAR(gauge->fillAmount, 0.6f, 1e-5f);
    // The override has a Walk of its own: that one plays, from its start.
    a.setClips(refs({fill("Idle", 0, 0), fill("Walk", 1, 0, 2)}));
    EXPECT_EQ(a.currentState(), "Walk");
    EXPECT_EQ(a.stateTime(), 0.0);
    step(1);
    EXPECT_NEAR(gauge->fillAmount, 0.95f, 1e-5f);
    // This one has none: its first state starts.
    a.setClips(refs({fill("Run", 0.5f, 1), fill("Idle")}));
    EXPECT_EQ(a.currentState(), "Run");
    step(1);
    EXPECT_NEAR(gauge->fillAmount, 0.55f, 1e-5f);
    a.play("Jump");
    EXPECT_TRUE(logged("Animator on 'Rig': no state 'Jump'"));
    EXPECT_EQ(a.currentState(), "Run");
}

// The copy's animator begins at time 0 and drives the Arm below the copy. After two more frames
// the original stands at 0.5 and the copy at 0.2, so neither writes to the other's gauge.
TEST_F(AnimatorTest, ACopyAnimatesItsOwnTree) {
    animator({fill("Idle")});
    step(3);
    Object& copy = world.instantiate(*rig);
    auto* copyGauge = copy.findChild("Arm")->getComponent<AnimTestGauge>();
    step(2);
    EXPECT_NEAR(gauge->fillAmount, 0.5f, 1e-5f);
    EXPECT_NEAR(copyGauge->fillAmount, 0.2f, 1e-5f);
}

// These clips parse, because the types and properties exist; the misfits show only against the
// actual objects. Each one is logged and skipped by itself, so the third curve still sets the
// gauge and the Add at 0.2 s, the only event with a fitting argument, is still called in frame 2.
TEST_F(AnimatorTest, CurvesAndEventsThatDoNotFitAreReportedAndTheRestPlays) {
    animator({clipFrom(R"({"name": "Odd", "duration": 1, "curves": [
                  {"path": "Leg", "property": "Transform.localPosition", "keys": [{"time": 0, "value": [1, 1, 1]}]},
                  {"property": "AnimTestGauge.fillAmount", "keys": [{"time": 0, "value": 0.5}]},
                  {"path": "Arm", "property": "AnimTestGauge.fillAmount", "keys": [{"time": 0, "value": 0.25}]}],
              "events": [{"time": 0.1, "op": "Jump"}, {"time": 0.1, "op": "Add"}, {"time": 0.1, "op": "Ping", "arg": 1},
                         {"time": 0.2, "op": "Add", "arg": 4}]})")});
    step(3);
    EXPECT_EQ(gauge->fillAmount, 0.25f);
    EXPECT_TRUE(logged("animation 'Odd' on 'Rig': curve Transform.localPosition: no object 'Leg' below it"));
    EXPECT_TRUE(logged("curve AnimTestGauge.fillAmount: object 'Rig' has no AnimTestGauge"));
    EXPECT_TRUE(logged("event 'Jump' at 0.1 s: object 'Rig' has no operation 'Jump'"));
    EXPECT_TRUE(logged("event 'Add' at 0.1 s: operation 'Add' needs an integer"));
    EXPECT_TRUE(logged("event 'Ping' at 0.1 s: operation 'Ping' takes no argument"));
    std::vector<std::string> expected = {"Rig:Add4@2"};
    EXPECT_EQ(journal(world), expected);
}

// The first clip is current even before anything plays. Open lasts one second and doesn't loop, so
// it still plays after nine frames, ends on the tenth and leaves the gauge at its last value. Beat
// loops, so after 2.5 s it is still playing until stop() is called.
TEST_F(AnimatorTest, AnimationPlaysTheCurrentClip) {
    rig->setActive(false);
    auto* anim = rig->addComponent<Animation>();
    anim->clips = refs({fill("Open"), clipFrom(kBeat)});
    anim->playAutomatically = false;
    rig->setActive(true);
    step(2);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->current(), "Open");
    anim->play();
    EXPECT_TRUE(anim->isPlaying());
    step(9);
    EXPECT_TRUE(anim->isPlaying());
    step(1);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(gauge->fillAmount, 1.0f);

    EXPECT_FALSE(anim->setCurrent("Shut"));
    EXPECT_TRUE(logged("Animation on 'Rig': no clip 'Shut'"));
    anim->playClip("Beat");
    step(25);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->current(), "Beat");
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
}

namespace {
// Turns the animator on its object on from update() on the second frame.
class AnimTestLateStarter : public Behaviour {
  public:
    void update() override {
        if (world().time().frameCount() == 2) {
            object().getComponent<Animator>()->setEnabled(true);
        }
    }
};
} // namespace

FURROW_TYPE(AnimTestLateStarter) {}

// The frame that enables the animator shows time 0 and doesn't count its own 0.1 s. Ping therefore
// comes in frame 2, and frames 3, 4 and 5 bring the clip to 0.3 s for Add.
TEST_F(AnimatorTest, AnAnimatorEnabledInUpdateCountsFromThatFrame) {
    Animator& a = animator({clipFrom(kBeat)});
    a.setEnabled(false);
    rig->addComponent<AnimTestLateStarter>();
    step(5);
    std::vector<std::string> expected = {"Rig:Ping@2", "Rig:Add2@5"};
    EXPECT_EQ(journal(world), expected);
}

// The limit applies to the value written, not to the keys. After one frame the curve gives 1.35,
// which is stored as 1, and at 0.5 s it gives 0.75. Had the first key itself been cut to 1, the
// second reading would be 0.5.
TEST_F(AnimatorTest, CurvesDriveFieldsKeptWithinZeroToOne) {
    // The interface's fill amount is such a field; a curve past 1 is held at 1.
    auto* image = arm->addComponent<Image>();
    animator({clipFrom(R"({"name": "Drain", "duration": 1, "curves": [{"path": "Arm",
        "property": "Image.fillAmount", "keys": [{"time": 0, "value": 1.5}, {"time": 1, "value": 0}]}]})")});
    step(1);
    EXPECT_EQ(image->fillAmount, 1.0f);
    step(4);
    EXPECT_NEAR(image->fillAmount, 0.75f, 1e-5f); // half way down from 1.5
}
