#pragma once
// The guided tutorials: the first ground level (on foot, then driving, attaching, working and
// detaching) and the first drone level. It teaches with a prompt panel shown while the game is
// paused and advanced by a confirm button, and with an instruction line that follows the lessons;
// it lets only the control being taught be pressed, keeps the pause and settings buttons and the
// top banner out of the way of a prompt, and hands the first level over from walking to driving.
//
// Set-up, prompts, banner and the switch to driving: Tutorial.cpp; the driving lessons and the
// implement prompts: TutorialLessons.cpp; the drone lessons: TutorialDrone.cpp.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

#include <string>
#include <vector>

namespace furrow {
class Button;
class Image;
class Selectable;
class Text;
} // namespace furrow

namespace furrowdale {

class GameLogic;
class HeliController;

class Tutorial : public furrow::Behaviour {
  public:
    template <class T>
    using Ref = furrow::Ref<T>;
    using Object = furrow::Object;

    // --- Scene data, in declaration order ------------------------------------------------------
    Ref<furrow::Image> tutorialImg;
    Ref<Object> ObjectivePanel;
    Ref<Object> NormalTutorialImageChar;
    Ref<Object> FlippedTutorialImageChar;
    Ref<Object> ThirdPErsonController;
    Ref<Object> KitCanvasTractor;
    Ref<Object> TouchControllerRig;
    Ref<Object> ThirdPersonCamera;
    Ref<Object> TouchJoyscticks;
    Ref<Object> FadeInFadeOut;
    Ref<Object> KitCamera;
    Ref<Object> GotItThirdPErsonDialog;
    Ref<Object> Resawnpanel;
    Ref<Object> TutorialCultivatorAttachy;
    Ref<Object> TutorialCultivatorDEAttachy;
    Ref<furrow::Button> PauseButton;
    Ref<furrow::Button> SettingButton;
    furrow::SpriteName NormalImg;
    furrow::SpriteName FlipImg;
    bool oncetutIn = false;
    bool oncetutOut = false;
    bool oncetutIn1 = false;
    bool oncetutOut1 = false;
    int LengthOfInitialTutorial = 0;
    std::vector<int> forflipindex;
    std::vector<int> TurnOfObjectiveIndex;
    Ref<furrow::Text> TutorialTextLatest;
    std::vector<std::string> TutorialStrings;
    std::vector<furrow::Vec2> alltutPos;
    std::vector<Ref<furrow::Selectable>> DroneControllerButton;
    std::vector<std::string> TutorialMsg;
    Ref<furrow::Text> TutorialText;
    Ref<HeliController> HelicoptertcontrollerScreipt;
    std::vector<bool> onetime;
    bool isAttached = false;
    bool isDeAttached = false;
    Ref<Object> DeattachytutorialObj;
    Ref<Object> ArrowTutorial;
    bool IsItTutorial = false;
    bool IsItTutorialforDrone = false;
    Ref<GameLogic> GameCode;
    Ref<Object> ArrowObj;
    bool firstLEvel = false;
    bool fourthLEvel = false;
    int CounterOfInt = 0;
    Ref<Object> PausePanel;

    // --- Prompts, banner, set-up (Tutorial.cpp) --------------------------------------------------
    void CheckITBanner();
    void gotItMessageClick();
    void gotItMessageClick2();
    void TurningOnKitAndTurnOffThirdPErson();
    void InFieldEnter() {}
    void InFieldExit() {}
    void PausePAnelOpen();
    void Resume();
    void ButtonExit();
    void TouchButtonONOFF2(bool toOn);
    void TurnOffObjective(int a);
    void delayFreezing();
    void DelayOffTurnOffTimer();
    void ForDelayObj();
    void DealayNewCheck();
    void PauseDelay();

    // --- Driving lessons and implement prompts (TutorialLessons.cpp) -----------------------------
    void RAceButtonClicked();
    void LeftButtonClickedRace();
    void RightButtonClickedRace();
    void BrakeButtonClicked();
    void CameraButtonClicked();
    void PressAttachButton();
    void PressAttachButtonClick();
    void NowDeattachTrtactorMsg();
    void filedWorkDoneInTutorial();
    void PressDettachButton();
    void PressDEAttachButtonClick();

    // --- Drone lessons and spray prompts (TutorialDrone.cpp) --------------------------------------
    void PauseDelayDrone();
    void UpButtonClicked();
    void LeftButtonClicked();
    void RightButtonClicked();
    void BottomButtonClicked();
    void ForwardButtonClicked();
    void BackButtonClicked();
    void PlzGoToField();
    void StartSprayFunction();
    void StopSprayFunction();
    void SprayStartButton();
    void SprayStopButton();
    void TurnOnSprayButton();
    void DelayTurnOffSpray();
    void TurnffnSprayButton();

  protected:
    void start() override;
    void update() override;

  private:
    void confirm(bool mirroredShowsNormal);
    void showPrompt(bool shown) const;
    // The prompt's place and text of that index; the text alone.
    void setPrompt(int index) const;
    void setPromptText(int index) const;
    void setButtonShown(int index, bool shown) const;
    void setInstruction(int index) const;
    void setInteractable(int index, bool on) const;
    void setRangeInteractable(int first, int last, bool on) const;
    void setAllInteractable(bool on) const;
    bool promptShown() const;
    void setTimeScale(float scale) const;
    void setShown(const Ref<Object>& o, bool shown) const;
    void playFirstClip() const;
    // Keys and gamepads press no on-screen button: a lesson whose button is offered is also
    // passed by its input.
    void lessonsFromInputs();
    void flightLessonsFromInputs();
    // Over the field for the first time: the spray prompt.
    void sprayPromptOverTheField();
    void drivingLesson(int flag, int next, int message);
    bool lessonDone(int flag) const;
    void setLessonDone(int flag);
    float vehicleSpeed() const;
    bool sprayPrompted_ = false;
    void flightLesson(int flag, bool condition, int next, int message);
    // Flying: taken off and at least at lesson height.
    bool droneFlying() const;
};

} // namespace furrowdale
