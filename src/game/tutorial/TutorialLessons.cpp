// The driving lessons of the first level and the prompts at the implement and the detach place.
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/kit/DrivingKit.h"
#include "engine/kit/Vehicle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/fieldwork/LookAtGuide.h"
#include "game/fieldwork/TractorAddOnScript.h"
#include "game/fieldwork/combinerScript.h"
#include "game/progress/PrefKeys.h"
#include "game/tutorial/Tutorial.h"

namespace furrowdale {

namespace {

// The lesson buttons of the ground tutorial.
enum LessonButton { kAccelerate = 0, kLeft = 1, kRight = 2, kBrake = 3, kCamera = 4, kLastLessonButton = 5 };

// Speed the vehicle must be above for a driving lesson to count.
constexpr float kLessonSpeed = 5;
// How far the steering must go to count as a steering lesson.
constexpr float kSteerForLesson = 0.3f;

} // namespace

// Each driving lesson: once, above lesson speed; it keeps the accelerator usable and offers the
// next button only.
void Tutorial::drivingLesson(int flag, int next, int message) {
    if (!IsItTutorial || vehicleSpeed() <= kLessonSpeed || lessonDone(flag)) {
        return;
    }
    setLessonDone(flag);
    setInteractable(kAccelerate, true);
    setRangeInteractable(kLeft, kCamera, false);
    setInteractable(next, true);
    setInstruction(message);
}

void Tutorial::RAceButtonClicked() {
    drivingLesson(0, kLeft, 1);
}

void Tutorial::LeftButtonClickedRace() {
    drivingLesson(2, kRight, 2);
}

void Tutorial::RightButtonClickedRace() {
    drivingLesson(3, kBrake, 3);
}

void Tutorial::BrakeButtonClicked() {
    drivingLesson(1, kCamera, 4);
}

void Tutorial::CameraButtonClicked() {
    if (!IsItTutorial) {
        return;
    }
    setRangeInteractable(kAccelerate, kCamera, true);
    setInstruction(5);
    setShown(ArrowObj, true);
    auto* kit = furrow::DrivingKit::find(world());
    furrow::Vehicle* vehicle = kit ? kit->activeVehicle() : nullptr;
    auto* addOn = vehicle ? vehicle->object().getComponent<TractorAddOnScript>() : nullptr;
    combinerScript* implement = addOn ? addOn->combinerCode.get() : nullptr;
    if (implement && implement->ArrowguideScript) {
        implement->ArrowguideScript->object().setActive(true);
    }
}

void Tutorial::lessonsFromInputs() {
    if (!IsItTutorial || promptShown()) {
        return;
    }
    auto* input = furrow::InputState::find(world());
    if (!input) {
        return;
    }
    // Steering counts from a stick or the wheel as well as from the arrow buttons and keys.
    const float steer = input->axis("steer");
    const bool pressed[] = {input->held("throttle"), steer<-kSteerForLesson, steer> kSteerForLesson,
                            input->held("brake")};
    void (Tutorial::*const lessons[])() = {&Tutorial::RAceButtonClicked, &Tutorial::LeftButtonClickedRace,
                                           &Tutorial::RightButtonClickedRace, &Tutorial::BrakeButtonClicked};
    for (int button = kAccelerate; button <= kBrake; ++button) {
        const auto i = static_cast<std::size_t>(button);
        const bool offered = i < DroneControllerButton.size() && DroneControllerButton[i] &&
                             DroneControllerButton[i]->interactable;
        if (offered && pressed[i]) {
            (this->*lessons[i])();
        }
    }
}

// --- The implement ------------------------------------------------------------------------------

void Tutorial::PressAttachButton() {
    if (isAttached || !IsItTutorial) {
        return;
    }
    if (oncetutIn1) {
        setTimeScale(1);
        showPrompt(false);
        return;
    }
    showPrompt(true);
    setTimeScale(0);
    oncetutIn1 = true;
    setShown(TutorialCultivatorAttachy, false);
    setPrompt(6);
    CheckITBanner();
}

void Tutorial::PressAttachButtonClick() {
    if (!IsItTutorial) {
        return;
    }
    auto& store = world().store();
    store.set(prefs::TutorialPref, store.get(prefs::TutorialPref) + 1);
    isAttached = true;
    setRangeInteractable(kAccelerate, kLastLessonButton, true);
    setInstruction(9);
}

void Tutorial::NowDeattachTrtactorMsg() {
    setInstruction(10);
}

void Tutorial::filedWorkDoneInTutorial() {
    setShown(TutorialCultivatorDEAttachy, true);
}

void Tutorial::PressDettachButton() {
    if (!IsItTutorial) {
        return;
    }
    if (oncetutOut1) {
        showPrompt(false);
    } else {
        setShown(TutorialCultivatorAttachy, false);
        showPrompt(true);
        setPrompt(7);
        setTimeScale(0);
        oncetutOut1 = true;
        setShown(TutorialCultivatorDEAttachy, false);
    }
    CheckITBanner();
}

void Tutorial::PressDEAttachButtonClick() {
    if (!IsItTutorial) {
        return;
    }
    isDeAttached = true;
    setRangeInteractable(kAccelerate, kLastLessonButton, true);
    setInstruction(8);
}

} // namespace furrowdale
