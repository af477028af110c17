// The guided tutorials on small fixture levels made of the game's own templates: the ground
// tutorial (tutorial.json, scene "1") and the drone tutorial (tutorialdrone.json, scene "4", with a
// drone controller whose flags the tests set, on no body).
#include "game/tutorial/Tutorial.h"
#include "engine/input/InputState.h"
#include "engine/kit/Vehicle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Selectable.h"
#include "game/aircraft/HeliController.h"
#include "game/play/PlayTestWorld.h"

#include <gtest/gtest.h>

namespace furrowdale {

namespace {

using playtest::PlayTestWorld;

// The level file is chosen in the constructor, but nothing is loaded until start(), so a test can
// still prepare the world in between.
struct TutorialWorld : PlayTestWorld {
    explicit TutorialWorld(const std::string& fixture = "tutorial") {
        furrow::installRenderer(w, nullptr); // mesh and material names
        scenes->levelFile = fixture;
    }
    // The preferences are written before the load, because the tutorial decides from them whether
    // it runs at all. The level number is also the scene name. A preference of 0 means that
    // tutorial has not been done yet.
    Tutorial& start(int level, int tutorialPref = 0, int dronePref = 0) {
        prefs().set(prefs::LevelReal, level);
        prefs().set(prefs::TutorialPref, tutorialPref);
        prefs().set(prefs::TutorialPrefdRONE, dronePref);
        load(std::to_string(level));
        return tutorial();
    }
    // Looks the tutorial up afresh on each call and expects one in the scene, so it may be used
    // only after start().
    Tutorial& tutorial() { return *w.findObjectOfType<Tutorial>(); }
    // Counts frame time and not game time, so the loop also ends while a prompt holds the time
    // scale at 0.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += frameSeconds) {
            w.frame(frameSeconds);
        }
    }
    // The tractor rolling forward at a speed, as if driven.
    void roll(float kmh) {
        auto* body = kit->activeRigidbody();
        ASSERT_NE(body, nullptr);
        // Velocity is in metres a second, so 20 km/h becomes about 5.56. The frame after it lets
        // the game take in the new speed before a lesson is tried.
        body->setVelocity(kit->activeObject()->transform().forward() * (kmh / 3.6f));
        w.frame(frameSeconds);
    }
    // The index is a place in the one button list that both tutorials use. In the ground tutorial
    // 0 is the gas and 1 to 4 are offered one after another.
    bool usable(int i) { return tutorial().DroneControllerButton[static_cast<std::size_t>(i)]->interactable; }
    std::string instruction() { return tutorial().TutorialText->text; }
    bool promptShown() { return tutorial().tutorialImg->object().activeInHierarchy(); }
    float timeScale() { return w.time().timeScale(); }
    // Boards the tractor the way the player does: the farmer walks into the boarding zone.
    void board() {
        furrow::Object& farmer = at("Farmer");
        farmer.transform().setPosition({-3, 0.05f, 0});
        // A few frames for the physics to notice that the farmer stands in the zone.
        run(0.1f);
    }
    furrow::Object& at(const std::string& path) {
        furrow::Object* o = w.activeScene().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
};

TEST(GroundTutorial, OnFootTheTractorIsHeldAndTheCountdownStopped) {
    TutorialWorld t;
    Tutorial& tut = t.start(1);
    EXPECT_TRUE(tut.IsItTutorial);
    EXPECT_EQ(t.instruction(), "m0");
    // Well past the 0.2 s at which the countdown is stopped.
    t.run(0.6f);
    EXPECT_TRUE(t.logic().OnceTimeOfTimer) << "countdown stopped at 0.2 s";
    EXPECT_TRUE(t.kit->activeRigidbody()->freezePositionX);
    EXPECT_TRUE(t.kit->playerOnFoot());
    // Held gas walks the farmer, not the tractor.
    const furrow::Vec3 before = t.kit->activePosition();
    furrow::InputState::install(t.w).hold("throttle");
    // A full second of held gas would carry a free tractor far beyond the 0.05 allowed below.
    t.run(1.0f);
    furrow::InputState::install(t.w).release("throttle");
    EXPECT_NEAR(t.kit->activePosition().z, before.z, 0.05f);
    EXPECT_GT(t.at("Farmer").transform().position().x, -19.0f);
}

TEST(GroundTutorial, BoardingSwitchesToDrivingOnceAndPausesOnTheFirstPrompt) {
    TutorialWorld t;
    Tutorial& tut = t.start(1);
    t.run(0.6f);
    t.board();
    // Boarding has just switched the zone off, so this search has to find inactive objects too.
    furrow::Object* zone =
        t.w.activeScene().findFirst([](const furrow::Object& o) { return o.name() == "InVehicle"; });
    ASSERT_NE(zone, nullptr);
    EXPECT_FALSE(zone->activeSelf()) << "the zone works once";
    EXPECT_FALSE(t.at("Farmer").activeSelf());
    EXPECT_FALSE(t.kit->playerOnFoot());
    EXPECT_FALSE(t.kit->activeRigidbody()->freezePositionX);
    EXPECT_FALSE(t.at("LevelUI/MainCanvas").activeSelf()) << "driving controls come 3 s later";
    // Passes the 3 s wait after boarding. The first prompt comes later still, within the next 0.7
    // s.
    t.run(3.1f);
    EXPECT_TRUE(t.at("LevelUI/MainCanvas").activeSelf());
    EXPECT_FALSE(t.logic().OnceTimeOfTimer) << "countdown running again";
    t.run(0.7f);
    ASSERT_TRUE(t.promptShown());
    EXPECT_EQ(t.timeScale(), 0);
    EXPECT_FALSE(tut.PauseButton->interactable);
    EXPECT_FALSE(tut.SettingButton->interactable);

    // Prompt 1 is mirrored and hides the objective; after the last the game goes on.
    tut.gotItMessageClick();
    EXPECT_EQ(tut.TutorialTextLatest->text, "p1");
    EXPECT_TRUE(tut.FlippedTutorialImageChar->activeSelf());
    EXPECT_FALSE(tut.NormalTutorialImageChar->activeSelf());
    EXPECT_FALSE(tut.ObjectivePanel->activeSelf());
    // There are three prompts in this run: one on show at the pause, then p1 and p2. The third
    // click finds none left and closes the panel.
    tut.gotItMessageClick();
    EXPECT_EQ(tut.TutorialTextLatest->text, "p2");
    tut.gotItMessageClick();
    EXPECT_FALSE(t.promptShown());
    EXPECT_EQ(t.timeScale(), 1);
    EXPECT_TRUE(tut.ObjectivePanel->activeSelf());
    // The two buttons come back in a later frame and not in the click itself, so a short run is
    // needed first.
    t.run(0.05f);
    EXPECT_TRUE(tut.PauseButton->interactable);
    EXPECT_TRUE(tut.SettingButton->interactable);
}

TEST(GroundTutorial, DrivingLessonsNeedSpeedComeInOrderAndCountOnce) {
    TutorialWorld t;
    Tutorial& tut = t.start(1);
    t.run(0.6f);
    // Calls the switch to driving directly, so the lessons can be tested without walking the
    // farmer to the tractor.
    tut.TurningOnKitAndTurnOffThirdPErson();
    t.run(3.1f);
    // One driving lesson: the handler to call, the one button among 1 to 4 that it should open,
    // and the instruction it should show.
    struct Step {
        void (Tutorial::*op)();
        int next;
        const char* message;
    };
    const Step steps[] = {{&Tutorial::RAceButtonClicked, 1, "m1"},
                          {&Tutorial::LeftButtonClickedRace, 2, "m2"},
                          {&Tutorial::RightButtonClickedRace, 3, "m3"},
                          {&Tutorial::BrakeButtonClicked, 4, "m4"}};
    std::string last = t.instruction();
    for (const Step& s : steps) {
        // The handler is first called at a standstill. It must leave the text alone and must not
        // use the lesson up, or the call at 20 km/h would fail.
        t.roll(0);
        (tut.*s.op)();
        EXPECT_EQ(t.instruction(), last) << "below lesson speed nothing happens";
        t.roll(20);
        (tut.*s.op)();
        EXPECT_EQ(t.instruction(), s.message);
        for (int b = 1; b <= 4; ++b) {
            EXPECT_EQ(t.usable(b), b == s.next) << "button " << b << " after " << s.message;
        }
        EXPECT_TRUE(t.usable(0)) << "the gas stays usable";
        // The marker replaces the lesson's own message. Without it, a second call that wrote the
        // same message again would go unnoticed.
        tut.TutorialText->setText("again");
        (tut.*s.op)();
        EXPECT_EQ(t.instruction(), "again") << "a lesson counts once";
        // The marker is still on screen when the next step makes its check at standstill.
        last = "again";
    }
    // The camera lesson repeats, each time opening all five buttons and the arrow.
    for (int i = 0; i < 2; ++i) {
        // Closed by hand, so that the second round shows the lesson opening it again.
        tut.DroneControllerButton[1]->interactable = false;
        tut.CameraButtonClicked();
        EXPECT_EQ(t.instruction(), "m5");
        for (int b = 0; b <= 4; ++b) {
            EXPECT_TRUE(t.usable(b));
        }
        EXPECT_TRUE(tut.ArrowObj->activeSelf());
    }
}

TEST(GroundTutorial, KeysPassTheLessonWhoseButtonIsOffered) {
    TutorialWorld t;
    Tutorial& tut = t.start(1);
    t.run(0.6f);
    tut.TurningOnKitAndTurnOffThirdPErson();
    t.run(3.1f);
    auto& input = furrow::InputState::install(t.w);
    input.hold("right"); // not yet taught: ignored
    t.roll(20);
    input.release("right");
    EXPECT_EQ(t.instruction(), "m0") << "rolling without the gas held teaches nothing either";
    // The key is held before roll(), because the frame that reads it runs inside roll().
    input.hold("throttle");
    t.roll(20);
    input.release("throttle");
    EXPECT_EQ(t.instruction(), "m1");
    // onetime marks the lessons already counted. Slot 0 is the gas and slot 3 is right, so the
    // early key press must have left slot 3 unset.
    EXPECT_TRUE(tut.onetime[0]);
    EXPECT_FALSE(tut.onetime[3]) << "right was pressed before it was taught";
}

TEST(GroundTutorial, ImplementPromptsPauseUntilTheButtonAndCountTheTutorialDone) {
    TutorialWorld t;
    Tutorial& tut = t.start(1);
    t.run(0.6f);
    // From here the handlers are called in the order a player meets them, with no frames between.
    // They act at once, so the stopped time does not matter.
    tut.PressAttachButton();
    EXPECT_TRUE(t.promptShown());
    EXPECT_EQ(tut.TutorialTextLatest->text, "attach now");
    EXPECT_EQ(t.timeScale(), 0);
    EXPECT_FALSE(t.at("Attach Hint").activeSelf());
    tut.PressAttachButtonClick();
    EXPECT_EQ(t.prefs().get(prefs::TutorialPref), 1);
    EXPECT_TRUE(tut.isAttached);
    EXPECT_EQ(t.instruction(), "m9");
    for (int b = 0; b <= 5; ++b) {
        EXPECT_TRUE(t.usable(b));
    }
    // The attach click has set isAttached, so asking again must not start the lesson over.
    tut.PressAttachButton();
    EXPECT_EQ(t.prefs().get(prefs::TutorialPref), 1) << "attached: no second prompt";

    tut.NowDeattachTrtactorMsg();
    EXPECT_EQ(t.instruction(), "m10");
    // Finishing the field brings up the detach hint, and the detach prompt takes it away again,
    // just as the attach prompt hid its own hint.
    tut.filedWorkDoneInTutorial();
    EXPECT_TRUE(t.at("Detach Hint").activeSelf());
    tut.PressDettachButton();
    EXPECT_EQ(tut.TutorialTextLatest->text, "detach now");
    EXPECT_FALSE(t.at("Detach Hint").activeSelf());
    tut.PressDEAttachButtonClick();
    EXPECT_EQ(t.instruction(), "m8");
}

TEST(GroundTutorial, DoneTutorialStartsWithEveryButtonUsableAndNoPrompt) {
    // Both 1, the value the attach click stores, and the higher 4 count as done.
    for (int pref : {1, 4}) {
        TutorialWorld t;
        Tutorial& tut = t.start(1, pref);
        // Five seconds go past all the timed steps of the boarding test, which end before 4 s.
        t.run(5);
        EXPECT_FALSE(tut.IsItTutorial) << pref;
        EXPECT_FALSE(t.promptShown());
        EXPECT_FALSE(tut.GotItThirdPErsonDialog->activeSelf());
        for (int b = 0; b <= 5; ++b) {
            EXPECT_TRUE(t.usable(b)) << b;
        }
        tut.RAceButtonClicked();
        // In a running tutorial this click stores 1. The round with 4 shows that a finished one
        // leaves the stored value alone.
        tut.PressAttachButtonClick();
        EXPECT_EQ(t.prefs().get(prefs::TutorialPref), pref) << "no lesson counts";
    }
}

// --- The drone tutorial --------------------------------------------------------------------------

struct DroneTutorialWorld : TutorialWorld {
    DroneTutorialWorld() : TutorialWorld("tutorialdrone") {}
    HeliController& heli() { return *w.findObjectOfType<HeliController>(); }
    // Sets the take-off flag and the height directly, with no flying and no frame. The lesson
    // handlers look at both at the moment they are called, so a test can call one straight after
    // this.
    void fly(bool takenOff, float height) {
        heli()._takeOff = takenOff;
        heli().object().transform().setPosition({0, height, 30});
    }
};

TEST(DroneTutorial, FirstPromptAfterASecondCountsTheTutorialDone) {
    DroneTutorialWorld t;
    Tutorial& tut = t.start(4);
    EXPECT_TRUE(tut.IsItTutorialforDrone);
    EXPECT_FALSE(tut.ObjectivePanel->activeSelf());
    // The prompt is due after 1 s, and this stops just behind it.
    t.run(1.05f);
    EXPECT_TRUE(t.promptShown());
    EXPECT_EQ(t.timeScale(), 0);
    // The value 2 is stored as soon as the first prompt shows, not at the end of the lessons, so a
    // player who leaves early does not get the tutorial again.
    EXPECT_EQ(t.prefs().get(prefs::TutorialPrefdRONE), 2);
}

TEST(DroneTutorial, FlightLessonsNeedFlightAndComeInOrder) {
    DroneTutorialWorld t;
    Tutorial& tut = t.start(4);
    struct Case {
        void (Tutorial::*op)();
        bool takenOff;
        float height;
        bool advances;
        const char* message;
    };
    // The rows build on each other in one running tutorial. A refused call shows m6 and uses
    // nothing up: left is turned down at 5.9, then accepted at 8. Being high is not enough either,
    // since bottom is refused at 8 without the take-off flag.
    const Case cases[] = {
        {&Tutorial::UpButtonClicked, false, 0, false, "m6"},     // on the ground
        {&Tutorial::UpButtonClicked, true, 2, true, "m1"},       // up needs only the take-off
        {&Tutorial::LeftButtonClicked, true, 5.9f, false, "m6"}, // too low
        {&Tutorial::LeftButtonClicked, true, 8, true, "m2"},
        {&Tutorial::RightButtonClicked, true, 8, true, "m3"},
        {&Tutorial::BottomButtonClicked, false, 8, false, "m6"}, // landed
        {&Tutorial::BottomButtonClicked, true, 8, true, "m4"},
        {&Tutorial::ForwardButtonClicked, true, 8, true, "m5"},
        {&Tutorial::BackButtonClicked, true, 8, true, "m9"},
    };
    int step = 0;
    for (const Case& c : cases) {
        t.fly(c.takenOff, c.height);
        (tut.*c.op)();
        EXPECT_EQ(t.instruction(), c.message) << "case " << step;
        ++step;
    }
    for (int b = 1; b <= 5; ++b) {
        EXPECT_TRUE(t.usable(b)) << "back opens the flight buttons";
    }
    EXPECT_TRUE(tut.ArrowTutorial->activeSelf());
}

TEST(DroneTutorial, ALessonPressedTwiceDoesNothingTheSecondTime) {
    DroneTutorialWorld t;
    Tutorial& tut = t.start(4);
    t.fly(true, 8);
    tut.UpButtonClicked();
    tut.LeftButtonClicked();
    EXPECT_TRUE(t.usable(2));
    // The marker text shows whether the second press writes anything. Button 3 staying closed
    // shows that it does not move the lessons on.
    tut.TutorialText->setText("again");
    tut.LeftButtonClicked();
    EXPECT_EQ(t.instruction(), "again");
    EXPECT_TRUE(t.usable(2));
    EXPECT_FALSE(t.usable(3));
}

TEST(DroneTutorial, SprayPromptsShowOnceAndSwapTheSprayButtons) {
    DroneTutorialWorld t;
    Tutorial& tut = t.start(4);
    // Lets the opening prompt appear first, so the spray prompt has to replace one that is already
    // on show.
    t.run(1.05f);
    tut.TurnOnSprayButton();
    EXPECT_EQ(tut.TutorialTextLatest->text, "detach now") << "prompt 7";
    EXPECT_TRUE(tut.DroneControllerButton[6]->object().activeSelf());
    EXPECT_FALSE(tut.DroneControllerButton[7]->object().activeSelf());
    tut.TurnOnSprayButton();
    EXPECT_FALSE(t.promptShown()) << "the second time it only lets play go on";
    EXPECT_EQ(t.timeScale(), 1);

    tut.DelayTurnOffSpray(); // not spraying: nothing but the banner check
    // The swap of the buttons waits about a second, so it is checked after 1.1 s. Time is running
    // again here because the second TurnOnSprayButton call put the scale back to 1.
    t.run(1.1f);
    EXPECT_TRUE(tut.DroneControllerButton[6]->object().activeSelf());
    // The same call now finds the drone spraying, so this time it shows its prompt and puts button
    // 7 in place of button 6.
    t.heli().IsStarted = true;
    tut.DelayTurnOffSpray();
    t.run(1.1f);
    EXPECT_TRUE(t.promptShown());
    EXPECT_FALSE(tut.DroneControllerButton[6]->object().activeSelf());
    EXPECT_TRUE(tut.DroneControllerButton[7]->object().activeSelf());
}

TEST(DroneTutorial, DoneDroneTutorialShowsTheObjectiveAndNoPrompt) {
    DroneTutorialWorld t;
    // Ground preference 4 and drone preference 2 are both finished values, so neither tutorial may
    // start.
    Tutorial& tut = t.start(4, 4, 2);
    // Twice the 1 s after which an unfinished drone tutorial shows its first prompt.
    t.run(2);
    EXPECT_FALSE(tut.IsItTutorialforDrone);
    EXPECT_FALSE(tut.IsItTutorial);
    EXPECT_FALSE(t.promptShown());
    EXPECT_TRUE(tut.ObjectivePanel->activeSelf());
    EXPECT_EQ(t.prefs().get(prefs::TutorialPrefdRONE), 2);
    for (int b = 0; b < 8; ++b) {
        EXPECT_TRUE(t.usable(b));
    }
}

} // namespace
} // namespace furrowdale
