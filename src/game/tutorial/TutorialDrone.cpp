// The drone tutorial: the six flight buttons one by one, then the spray buttons over the field.
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Selectable.h"
#include "game/aircraft/AircraftInputs.h"
#include "game/aircraft/HeliController.h"
#include "game/progress/PrefKeys.h"
#include "game/tutorial/Tutorial.h"

namespace furrowdale {

namespace {

// The drone tutorial's buttons.
enum FlightButton {
    // These values index DroneControllerButton and both tables in flightLessonsFromInputs, and the
    // ranges starting at kYawLeft need them consecutive, so a reorder must change all of these
    // together.
    kUp = 0,
    kYawLeft = 1,
    kYawRight = 2,
    kDown = 3,
    kForward = 4,
    kBack = 5,
    kSprayStart = 6,
    kSprayStop = 7
};

// Height above which the drone counts as flying.
constexpr float kFlyingHeight = 6;

bool spraying(const furrow::Ref<HeliController>& heli) {
    return heli && heli->IsStarted;
}

} // namespace

// Without a helicopter controller this is false, so a lesson answers with instruction 6 instead of
// advancing. The limit is inclusive and tests the y position itself: 6.0 counts, 5.9 does not.
bool Tutorial::droneFlying() const {
    const HeliController* heli = HelicoptertcontrollerScreipt.get();
    return heli && heli->_takeOff && heli->object().transform().position().y >= kFlyingHeight;
}

void Tutorial::PauseDelayDrone() {
    setTimeScale(0);
    showPrompt(true);
    auto& store = world().store();
    // The count is read before it is raised: from 0 the tutorial stays on and 2 is stored, while
    // the next call finds 2, switches the drone tutorial off and stores 4.
    if (store.get(prefs::TutorialPrefdRONE) >= 1) {
        IsItTutorialforDrone = false;
    }
    store.set(prefs::TutorialPrefdRONE, store.get(prefs::TutorialPrefdRONE) + 2);
    CheckITBanner();
}

// Each flight lesson: once, and only in the air (up only needs a take-off); it offers the next
// button only, leaving up as it is.
void Tutorial::flightLesson(int flag, bool condition, int next, int message) {
    if (!IsItTutorialforDrone || lessonDone(flag)) {
        return;
    }
    // A failed condition sets no flag, so the lesson can be tried again. Once the flag is set,
    // further presses change nothing, not even the instruction. drivingLesson sets flags through
    // the same setLessonDone.
    if (!condition) {
        setInstruction(6);
        return;
    }
    // The range goes off first because it can include next, which is then switched on. In the up
    // lesson next is kYawLeft, so the range is 1 to 4 and back is left alone; the other lessons
    // pass 1 to 5.
    setRangeInteractable(kYawLeft, next == kYawLeft ? kForward : kBack, false);
    setInteractable(next, true);
    setInstruction(message);
    setLessonDone(flag);
}

void Tutorial::UpButtonClicked() {
    flightLesson(0, HelicoptertcontrollerScreipt && HelicoptertcontrollerScreipt->_takeOff, kYawLeft, 1);
}

void Tutorial::LeftButtonClicked() {
    flightLesson(1, droneFlying(), kYawRight, 2);
}

void Tutorial::RightButtonClicked() {
    flightLesson(2, droneFlying(), kDown, 3);
}

void Tutorial::BottomButtonClicked() {
    flightLesson(3, droneFlying(), kForward, 4);
}

void Tutorial::ForwardButtonClicked() {
    flightLesson(4, droneFlying(), kBack, 5);
    CheckITBanner();
}

// The last lesson keeps no flag: each press in the air switches the range on, shows the arrow and
// sets instruction 9 again.
void Tutorial::BackButtonClicked() {
    if (!IsItTutorialforDrone) {
        return;
    }
    if (!droneFlying()) {
        setInstruction(6);
        return;
    }
    setRangeInteractable(kYawLeft, kBack, true);
    setShown(ArrowTutorial, true);
    PlzGoToField();
}

void Tutorial::flightLessonsFromInputs() {
    if (!IsItTutorialforDrone || promptShown()) {
        return;
    }
    auto* input = furrow::InputState::find(world());
    if (!input) {
        return;
    }
    // The flight buttons' inputs from keys and gamepads, in the order of the buttons.
    namespace in = aircraft;
    const std::string_view inputs[] = {in::kRise, in::kYawLeft, in::kYawRight,
                                       in::kSink, in::kForward, in::kBack};
    void (Tutorial::*const lessons[])() = {&Tutorial::UpButtonClicked,      &Tutorial::LeftButtonClicked,
                                           &Tutorial::RightButtonClicked,   &Tutorial::BottomButtonClicked,
                                           &Tutorial::ForwardButtonClicked, &Tutorial::BackButtonClicked};
    // Whether a button is offered is read afresh on each pass, after earlier lessons have run.
    // With rise and yaw left pressed together, the up lesson switches on button 1, and the left
    // lesson can then pass in the same call.
    for (int button = kUp; button <= kBack; ++button) {
        const auto i = static_cast<std::size_t>(button);
        const bool offered = i < DroneControllerButton.size() && DroneControllerButton[i] &&
                             DroneControllerButton[i]->interactable;
        if (offered && input->pressed(inputs[i])) {
            (this->*lessons[i])();
        }
    }
}

void Tutorial::sprayPromptOverTheField() {
    if (!IsItTutorialforDrone || sprayPrompted_ || !HelicoptertcontrollerScreipt ||
        !HelicoptertcontrollerScreipt->fieldindication) {
        return;
    }
    // Limits this to one call: a second TurnOnSprayButton would take its oncetutIn branch, which
    // resumes time and hides the prompt.
    sprayPrompted_ = true;
    TurnOnSprayButton();
}

void Tutorial::PlzGoToField() {
    setInstruction(9);
}

// --- Spraying ----------------------------------------------------------------------------------

void Tutorial::TurnOnSprayButton() {
    if (!IsItTutorialforDrone) {
        return;
    }
    if (oncetutIn) {
        setTimeScale(1);
        showPrompt(false);
    } else {
        showPrompt(true);
        setPrompt(7);
        setTimeScale(0);
        oncetutIn = true;
    }
    setButtonShown(kSprayStart, true);
    setButtonShown(kSprayStop, false);
    CheckITBanner();
}

void Tutorial::DelayTurnOffSpray() {
    if (spraying(HelicoptertcontrollerScreipt)) {
        // The method is named by a string, so renaming it means changing this text too.
        invoke("TurnffnSprayButton", 1.0f);
    }
    CheckITBanner();
}

void Tutorial::TurnffnSprayButton() {
    // Spraying is tested again because it may have ended during the delay from DelayTurnOffSpray;
    // in that case time, prompt and buttons stay as they are.
    if (IsItTutorialforDrone && spraying(HelicoptertcontrollerScreipt)) {
        if (oncetutOut) {
            setTimeScale(1);
            showPrompt(false);
        } else {
            showPrompt(true);
            setPromptText(8);
            setTimeScale(0);
            oncetutOut = true;
        }
        setButtonShown(kSprayStart, false);
        setButtonShown(kSprayStop, true);
    }
    CheckITBanner();
}

void Tutorial::StartSprayFunction() {
    if (IsItTutorialforDrone) {
        setInteractable(kSprayStop, true);
        setInstruction(7);
    }
}

void Tutorial::StopSprayFunction() {
    if (IsItTutorialforDrone) {
        setInstruction(8);
    }
}

void Tutorial::SprayStartButton() {
    if (IsItTutorialforDrone) {
        // Instruction 7 needs both flying height and the field; in the air elsewhere the answer is
        // still 6.
        setInstruction(droneFlying() &&
                               (HelicoptertcontrollerScreipt && HelicoptertcontrollerScreipt->fieldindication)
                           ? 7
                           : 6);
    }
}

void Tutorial::SprayStopButton() {
    if (!IsItTutorialforDrone) {
        return;
    }
    if (droneFlying()) {
        setInteractable(kSprayStop, true);
        setInstruction(7);
    } else {
        setInstruction(6);
    }
}

} // namespace furrowdale
