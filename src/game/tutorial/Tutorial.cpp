/*
 * Runs the first and fourth levels' tutorials: start picks a state from two stored progress
 * values, delayed operations take the player from walking to driving, and confirm steps through
 * the prompts with game time at 0. CounterOfInt is the shared position, choosing the prompt's
 * text, its place, the mirrored picture and the control left usable. Update refreshes the banner,
 * then runs the lesson checks. The small helpers skip empty references and indexes outside their
 * lists, so a scene may leave out what it does not use.
 */
#include "game/tutorial/Tutorial.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/kit/DrivingKit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/aircraft/HeliController.h"
#include "game/play/GameLogic.h"
#include "game/progress/PrefKeys.h"

#include <algorithm>

namespace furrowdale {

FURROW_TYPE(Tutorial) {
    t.field("tutorialImg", &Tutorial::tutorialImg);
    t.field("ObjectivePanel", &Tutorial::ObjectivePanel);
    t.field("NormalTutorialImageChar", &Tutorial::NormalTutorialImageChar);
    t.field("FlippedTutorialImageChar", &Tutorial::FlippedTutorialImageChar);
    t.field("ThirdPErsonController", &Tutorial::ThirdPErsonController);
    t.field("KitCanvasTractor", &Tutorial::KitCanvasTractor);
    t.field("TouchControllerRig", &Tutorial::TouchControllerRig);
    t.field("ThirdPersonCamera", &Tutorial::ThirdPersonCamera);
    t.field("TouchJoyscticks", &Tutorial::TouchJoyscticks);
    t.field("FadeInFadeOut", &Tutorial::FadeInFadeOut);
    t.field("KitCamera", &Tutorial::KitCamera);
    t.field("GotItThirdPErsonDialog", &Tutorial::GotItThirdPErsonDialog);
    t.field("Resawnpanel", &Tutorial::Resawnpanel);
    t.field("TutorialCultivatorAttachy", &Tutorial::TutorialCultivatorAttachy);
    t.field("TutorialCultivatorDEAttachy", &Tutorial::TutorialCultivatorDEAttachy);
    t.field("PauseButton", &Tutorial::PauseButton);
    t.field("SettingButton", &Tutorial::SettingButton);
    t.field("NormalImg", &Tutorial::NormalImg);
    t.field("FlipImg", &Tutorial::FlipImg);
    t.field("oncetutIn", &Tutorial::oncetutIn);
    t.field("oncetutOut", &Tutorial::oncetutOut);
    t.field("oncetutIn1", &Tutorial::oncetutIn1);
    t.field("oncetutOut1", &Tutorial::oncetutOut1);
    t.field("LengthOfInitialTutorial", &Tutorial::LengthOfInitialTutorial);
    t.field("forflipindex", &Tutorial::forflipindex);
    t.field("TurnOfObjectiveIndex", &Tutorial::TurnOfObjectiveIndex);
    t.field("TutorialTextLatest", &Tutorial::TutorialTextLatest);
    t.field("TutorialStrings", &Tutorial::TutorialStrings);
    t.field("alltutPos", &Tutorial::alltutPos);
    t.field("DroneControllerButton", &Tutorial::DroneControllerButton);
    t.field("TutorialMsg", &Tutorial::TutorialMsg);
    t.field("TutorialText", &Tutorial::TutorialText);
    t.field("HelicoptertcontrollerScreipt", &Tutorial::HelicoptertcontrollerScreipt);
    t.field("onetime", &Tutorial::onetime);
    t.field("isAttached", &Tutorial::isAttached);
    t.field("isDeAttached", &Tutorial::isDeAttached);
    t.field("DeattachytutorialObj", &Tutorial::DeattachytutorialObj);
    t.field("ArrowTutorial", &Tutorial::ArrowTutorial);
    t.field("IsItTutorial", &Tutorial::IsItTutorial);
    t.field("IsItTutorialforDrone", &Tutorial::IsItTutorialforDrone);
    t.field("GameCode", &Tutorial::GameCode);
    t.field("ArrowObj", &Tutorial::ArrowObj);
    t.field("firstLEvel", &Tutorial::firstLEvel);
    t.field("fourthLEvel", &Tutorial::fourthLEvel);
    t.field("CounterOfInt", &Tutorial::CounterOfInt);
    t.field("PausePanel", &Tutorial::PausePanel);

    // Some of these names are passed to invoke in start and TurningOnKitAndTurnOffThirdPErson, so
    // a name changed here must change there too.
    t.op("CheckITBanner", &Tutorial::CheckITBanner);
    t.op("gotItMessageClick", &Tutorial::gotItMessageClick);
    t.op("gotItMessageClick2", &Tutorial::gotItMessageClick2);
    t.op("TurningOnKitAndTurnOffThirdPErson", &Tutorial::TurningOnKitAndTurnOffThirdPErson);
    t.op("InFieldEnter", &Tutorial::InFieldEnter);
    t.op("InFieldExit", &Tutorial::InFieldExit);
    t.op("PausePAnelOpen", &Tutorial::PausePAnelOpen);
    t.op("Resume", &Tutorial::Resume);
    t.op("ButtonExit", &Tutorial::ButtonExit);
    t.op("TouchButtonONOFF2", &Tutorial::TouchButtonONOFF2);
    t.op("TurnOffObjective", &Tutorial::TurnOffObjective);
    t.op("delayFreezing", &Tutorial::delayFreezing);
    t.op("DelayOffTurnOffTimer", &Tutorial::DelayOffTurnOffTimer);
    t.op("ForDelayObj", &Tutorial::ForDelayObj);
    t.op("DealayNewCheck", &Tutorial::DealayNewCheck);
    t.op("PauseDelay", &Tutorial::PauseDelay);
    t.op("RAceButtonClicked", &Tutorial::RAceButtonClicked);
    t.op("LeftButtonClickedRace", &Tutorial::LeftButtonClickedRace);
    t.op("RightButtonClickedRace", &Tutorial::RightButtonClickedRace);
    t.op("BrakeButtonClicked", &Tutorial::BrakeButtonClicked);
    t.op("CameraButtonClicked", &Tutorial::CameraButtonClicked);
    t.op("PressAttachButton", &Tutorial::PressAttachButton);
    t.op("PressAttachButtonClick", &Tutorial::PressAttachButtonClick);
    t.op("NowDeattachTrtactorMsg", &Tutorial::NowDeattachTrtactorMsg);
    t.op("filedWorkDoneInTutorial", &Tutorial::filedWorkDoneInTutorial);
    t.op("PressDettachButton", &Tutorial::PressDettachButton);
    t.op("PressDEAttachButtonClick", &Tutorial::PressDEAttachButtonClick);
    t.op("PauseDelayDrone", &Tutorial::PauseDelayDrone);
    t.op("UpButtonClicked", &Tutorial::UpButtonClicked);
    t.op("LeftButtonClicked", &Tutorial::LeftButtonClicked);
    t.op("RightButtonClicked", &Tutorial::RightButtonClicked);
    t.op("BottomButtonClicked", &Tutorial::BottomButtonClicked);
    t.op("ForwardButtonClicked", &Tutorial::ForwardButtonClicked);
    t.op("BackButtonClicked", &Tutorial::BackButtonClicked);
    t.op("PlzGoToField", &Tutorial::PlzGoToField);
    t.op("StartSprayFunction", &Tutorial::StartSprayFunction);
    t.op("StopSprayFunction", &Tutorial::StopSprayFunction);
    t.op("SprayStartButton", &Tutorial::SprayStartButton);
    t.op("SprayStopButton", &Tutorial::SprayStopButton);
    t.op("TurnOnSprayButton", &Tutorial::TurnOnSprayButton);
    t.op("DelayTurnOffSpray", &Tutorial::DelayTurnOffSpray);
    t.op("TurnffnSprayButton", &Tutorial::TurnffnSprayButton);
}

namespace {
bool listed(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

void Tutorial::start() {
    auto& store = world().store();
    // For both values, 1 or more means the tutorial is done and 0 or less that it is still to
    // come.
    const int ground = store.get(prefs::TutorialPref);
    const int drone = store.get(prefs::TutorialPrefdRONE);

    if (ground >= 1) {
        IsItTutorial = false;
        setShown(GotItThirdPErsonDialog, false);
        setAllInteractable(true);
    } else if (firstLEvel) {
        // Holds only until the first update, where CheckITBanner sets the button from the prompt's
        // visibility.
        if (PauseButton) {
            PauseButton->interactable = false;
        }
        setInstruction(0);
        // The vehicle is frozen while the player walks to it.
        invoke("delayFreezing", 0.5f);
    }

    if (drone >= 1) {
        IsItTutorialforDrone = false;
        setAllInteractable(true);
        showPrompt(false);
    } else if (fourthLEvel) {
        if (PauseButton) {
            PauseButton->interactable = false;
        }
        setInstruction(0);
        invoke("PauseDelayDrone", 1.0f);
        IsItTutorialforDrone = true;
    }

    // Must follow the blocks above, because it overwrites the IsItTutorial they may have set.
    if (drone >= 1) {
        setShown(ObjectivePanel, true);
        invoke("ForDelayObj", 0.5f);
        IsItTutorial = false;
    } else if (fourthLEvel) {
        IsItTutorial = true;
        setShown(ObjectivePanel, false);
    }

    // The level's own progress value has the last word. On the first level with ground 0 and drone
    // 1, the branch above clears IsItTutorial and this sets it back to true.
    if (firstLEvel) {
        IsItTutorial = ground <= 0;
    }
    if (fourthLEvel) {
        IsItTutorialforDrone = drone <= 0;
    }
    oncetutOut1 = false;
    invoke("DelayOffTurnOffTimer", 0.2f);
}

void Tutorial::update() {
    // Runs first, so a prompt changed later in the frame reaches the banner and buttons on the
    // next update, unless CheckITBanner is called again.
    CheckITBanner();
    lessonsFromInputs();
    flightLessonsFromInputs();
    sprayPromptOverTheField();
}

// --- Prompt panel and banner -------------------------------------------------------------------

void Tutorial::CheckITBanner() {
    AdsManager* ads = AdsManager::instance(world());
    const bool prompt = promptShown();
    if (prompt) {
        if (ads) {
            ads->Onbannerhidetop();
        }
    } else if (!(Resawnpanel && Resawnpanel->activeInHierarchy()) && ads) {
        // Reached with no prompt up and the respawn panel closed. While that panel is open without
        // a prompt, the banner is left as it was.
        ads->OnShowBannerTop();
    }
    // Pausing under a prompt must be blocked: Resume sets the time scale to 1, which would let the
    // game run behind the prompt.
    for (const auto& b : {PauseButton, SettingButton}) {
        if (b) {
            b->interactable = !prompt;
        }
    }
}

void Tutorial::gotItMessageClick() {
    confirm(false);
}

void Tutorial::gotItMessageClick2() {
    confirm(true);
}

// Moves on by one message, or closes the prompt after the last. With LengthOfInitialTutorial 3 and
// the counter at 0, the first two clicks show messages 1 and 2, and the third hides the prompt and
// lets time run. The argument says which of the two figures goes with a mirrored picture; the two
// click operations differ only in that.
void Tutorial::confirm(bool mirroredShowsNormal) {
    ++CounterOfInt;
    if (CounterOfInt < LengthOfInitialTutorial) {
        if (tutorialImg) {
            // The normal picture is set first, so only listed steps are mirrored. The two figures
            // change only on those steps and otherwise keep their last state.
            tutorialImg->sprite = NormalImg;
            if (listed(forflipindex, CounterOfInt)) {
                tutorialImg->sprite = FlipImg;
                setShown(NormalTutorialImageChar, mirroredShowsNormal);
                setShown(FlippedTutorialImageChar, !mirroredShowsNormal);
            }
        }
        setTimeScale(0);
        setPrompt(CounterOfInt);
    } else {
        showPrompt(false);
        setShown(ObjectivePanel, true);
        playFirstClip();
        setTimeScale(1);
        if (tutorialImg) {
            tutorialImg->sprite = NormalImg;
        }
    }
    // Comes after the branch above, so a listed index can hide the objective panel that the last
    // step has just opened.
    if (listed(TurnOfObjectiveIndex, CounterOfInt)) {
        setShown(ObjectivePanel, false);
    }
    // Brings the banner and buttons into line at once instead of on the next update.
    CheckITBanner();
}

// --- From walking to driving -------------------------------------------------------------------

void Tutorial::delayFreezing() {
    auto* kit = furrow::DrivingKit::find(world());
    if (furrow::Rigidbody* body = kit ? kit->activeRigidbody() : nullptr) {
        // Only the position is frozen here; TurningOnKitAndTurnOffThirdPErson removes the freezes
        // when driving begins.
        body->freezePositionX = body->freezePositionY = body->freezePositionZ = true;
    }
}

// Sets the flag 0.2 s after start; DealayNewCheck clears it once the player has changed to the
// vehicle.
void Tutorial::DelayOffTurnOffTimer() {
    if (GameCode) {
        GameCode->OnceTimeOfTimer = true;
    }
}

// Swaps the walking character for the vehicle in stages. The character and cameras change at once,
// the driving controls follow after 3 s in DealayNewCheck, and in the tutorial PauseDelay opens
// the prompt at 3.7 s. That order matters, as PauseDelay stops game time and the controls should
// be up by then.
void Tutorial::TurningOnKitAndTurnOffThirdPErson() {
    setShown(ThirdPErsonController, false);
    setShown(KitCamera, true);
    setShown(ThirdPersonCamera, false);
    if (FadeInFadeOut) {
        // Switched off and on again so that the fade object is enabled afresh even if it was
        // already showing.
        FadeInFadeOut->setActive(false);
        if (auto* animator = FadeInFadeOut->getComponent<furrow::Animator>()) {
            animator->setSpeed(1);
        }
        FadeInFadeOut->setActive(true);
    }
    auto* kit = furrow::DrivingKit::find(world());
    if (furrow::Rigidbody* body = kit ? kit->activeRigidbody() : nullptr) {
        body->removeFreezes();
    }
    setShown(TouchJoyscticks, false);
    auto& store = world().store();
    // Applies only at a tutorial value of exactly 1; the second test avoids storing the same 3
    // again.
    if (store.get(prefs::TutorialPref) == 1 && store.get(prefs::WatchTutorialAgain) != 3) {
        store.set(prefs::WatchTutorialAgain, 3);
    }
    invoke("DealayNewCheck", 3.0f);
    if (IsItTutorial) {
        invoke("PauseDelay", 3.7f);
    } else {
        // Outside the tutorial no prompt follows, so the objective is shown straight away.
        setShown(ObjectivePanel, true);
    }
    if (kit) {
        // An empty target returns the chase camera to the vehicle.
        kit->camera().target = {};
        kit->camera().snap();
    }
}

// Second stage of the change to the vehicle. It repeats the camera switches, so they hold even if
// something changed them during the wait, and swaps the touch rig for the tractor's canvas.
void Tutorial::DealayNewCheck() {
    if (GameCode) {
        GameCode->OnceTimeOfTimer = false;
    }
    setShown(KitCamera, true);
    setShown(TouchControllerRig, false);
    setShown(ThirdPersonCamera, false);
    setShown(KitCanvasTractor, true);
    playFirstClip();
}

// Opens the prompt with the text and place it already has; confirm moves on from there.
void Tutorial::PauseDelay() {
    setTimeScale(0);
    showPrompt(true);
    setShown(ObjectivePanel, false);
    // Read again from the store, as the progress value may have changed since start.
    IsItTutorial = world().store().get(prefs::TutorialPref) <= 0;
    CheckITBanner();
}

// --- Other operations --------------------------------------------------------------------------

void Tutorial::PausePAnelOpen() {
    setShown(PausePanel, true);
    setTimeScale(0);
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->Onlevelpause();
        ads->OnShowBannerRectanagleLeft();
    }
}

void Tutorial::Resume() {
    setShown(PausePanel, false);
    // Time goes back to 1 whatever the scale was before the pause.
    setTimeScale(1);
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->Onbannerrectanglehideleftright();
    }
}

// A registered operation around playFirstClip, which has no name of its own for invoke to use.
void Tutorial::ForDelayObj() {
    playFirstClip();
}

void Tutorial::ButtonExit() {
    if (IsItTutorial) {
        // Both ends count, so this frees the first six controls.
        setRangeInteractable(0, 5, true);
    }
}

// The argument is ignored. All controls are locked first, then the one at the counter is freed:
// with CounterOfInt 2 only button 2 responds, and a counter past the list leaves all locked.
void Tutorial::TouchButtonONOFF2(bool) {
    setAllInteractable(false);
    setInteractable(CounterOfInt, true);
}

// Only the value 1 closes the prompt and lets time run; another value just refreshes the banner
// and buttons.
void Tutorial::TurnOffObjective(int a) {
    if (a == 1) {
        setTimeScale(1);
        showPrompt(false);
    }
    CheckITBanner();
}

// --- Helpers -----------------------------------------------------------------------------------

bool Tutorial::promptShown() const {
    // A prompt under a hidden parent counts as not shown, even if its own object is switched on.
    return tutorialImg && tutorialImg->object().activeInHierarchy();
}

void Tutorial::showPrompt(bool shown) const {
    if (tutorialImg) {
        tutorialImg->object().setActive(shown);
    }
}

// Place and text are checked against their own lists, which may differ in length. An index missing
// from one list leaves that part of the previous prompt in place.
void Tutorial::setPrompt(int index) const {
    if (tutorialImg && index >= 0 && static_cast<std::size_t>(index) < alltutPos.size()) {
        if (auto* rect = tutorialImg->object().getComponent<furrow::RectTransform>()) {
            rect->anchoredPosition = alltutPos[static_cast<std::size_t>(index)];
        }
    }
    setPromptText(index);
}

void Tutorial::setPromptText(int index) const {
    if (TutorialTextLatest && index >= 0 && static_cast<std::size_t>(index) < TutorialStrings.size()) {
        TutorialTextLatest->setText(TutorialStrings[static_cast<std::size_t>(index)]);
    }
}

// Hides or shows the whole button, where setInteractable only changes whether it responds.
void Tutorial::setButtonShown(int index, bool shown) const {
    if (index >= 0 && static_cast<std::size_t>(index) < DroneControllerButton.size()) {
        if (const auto& b = DroneControllerButton[static_cast<std::size_t>(index)]) {
            b->object().setActive(shown);
        }
    }
}

// Writes to TutorialText from TutorialMsg, a separate pair from the prompt's TutorialTextLatest
// and TutorialStrings.
void Tutorial::setInstruction(int index) const {
    if (TutorialText && index >= 0 && static_cast<std::size_t>(index) < TutorialMsg.size()) {
        TutorialText->setText(TutorialMsg[static_cast<std::size_t>(index)]);
    }
}

void Tutorial::setInteractable(int index, bool on) const {
    if (index >= 0 && static_cast<std::size_t>(index) < DroneControllerButton.size()) {
        if (const auto& b = DroneControllerButton[static_cast<std::size_t>(index)]) {
            b->interactable = on;
        }
    }
}

void Tutorial::setRangeInteractable(int first, int last, bool on) const {
    for (int i = first; i <= last; ++i) {
        setInteractable(i, on);
    }
}

void Tutorial::setAllInteractable(bool on) const {
    // The size is cast before 1 is taken off, so an empty list gives the range 0 to -1 and the
    // loop does not run; unsigned arithmetic would wrap.
    setRangeInteractable(0, static_cast<int>(DroneControllerButton.size()) - 1, on);
}

// Changes the world's clock, not one for the tutorial alone; confirm, PauseDelay and the pause
// panel all set this one value.
void Tutorial::setTimeScale(float scale) const {
    world().time().setTimeScale(scale);
}

void Tutorial::setShown(const Ref<Object>& o, bool shown) const {
    if (o) {
        o->setActive(shown);
    }
}

// Borrows GameCode's audio source and clip list, and stays silent if either is missing.
void Tutorial::playFirstClip() const {
    if (GameCode && GameCode->AudioSrce && !GameCode->TutorialAudio.empty()) {
        GameCode->AudioSrce->playOneShot(GameCode->TutorialAudio[0]);
    }
}

// A flag beyond the end of onetime counts as not done, so the scene's list may be shorter than the
// highest flag.
bool Tutorial::lessonDone(int flag) const {
    return flag >= 0 && static_cast<std::size_t>(flag) < onetime.size() &&
           onetime[static_cast<std::size_t>(flag)];
}

void Tutorial::setLessonDone(int flag) {
    if (flag < 0) {
        return;
    }
    if (static_cast<std::size_t>(flag) >= onetime.size()) {
        // Grows the list with false entries: with 2 entries and flag 4 it becomes 5 long, entries
        // 2 and 3 are false and entry 4 is then set.
        onetime.resize(static_cast<std::size_t>(flag) + 1, false);
    }
    onetime[static_cast<std::size_t>(flag)] = true;
}

float Tutorial::vehicleSpeed() const {
    auto* kit = furrow::DrivingKit::find(world());
    // Without a kit the result is 0, which a caller cannot tell from a vehicle at rest.
    return kit ? kit->activeSpeed() : 0.0f;
}

} // namespace furrowdale
