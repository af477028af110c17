#pragma once
// The level controller: one per level scene. It owns the level's interface, the countdown, the
// level's sounds, the chase-camera presets and the vehicles placed in the scene; the vehicle, field
// and tutorial behaviours find it as the scene's GameLogic and call its operations.
//
// Set-up, countdown, pause, settings and cameras: GameLogic.cpp and GameLogicPlay.cpp; clear, fail,
// respawn and the scene loads: GameLogicOutcomes.cpp; attach buttons and the objective panel:
// GameLogicAttach.cpp.

#include "engine/anim/AnimationClipRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "game/play/ChaseCameraRef.h"

#include <string>
#include <vector>

namespace furrow {
class Animator;
class AudioSource;
class Button;
class Image;
class MeshRenderer;
class Text;
class Toggle;
} // namespace furrow

namespace furrowdale {

class GameLogic : public furrow::Behaviour {
  public:
    template <class T>
    using Ref = furrow::Ref<T>;
    using Object = furrow::Object;

    // --- Scene data, in declaration order ------------------------------------------------------
    Ref<Object> SkipButton;
    Ref<furrow::Animator> ImgAnimator;
    float second = 0;
    float minutes = 0;
    float timer = 0;
    Ref<furrow::Text> TimeTextPasue;
    bool OnceTimeOfTimer = false;
    bool HelicopterBool = false;
    int tempsceneNum = 0;
    bool OnceBoolOfReswpawn = false;
    bool OnceTimeOfTimerForCheck = false;
    Ref<Object> WatchVideoNormal;
    Ref<Object> RatePanel;
    float Booster = 0;
    Ref<furrow::Text> TitleOfRespawn;
    Ref<furrow::Text> DescriptionOfRespawn;
    int tempval = 0;
    float MultiplyForPercentage = 0;
    // Where the vehicle is put when the implement is left: this object's position and rotation.
    Ref<Object> PostionOfTractorDeattach;
    Ref<Object> CultivatorToOnOff;
    Ref<furrow::Animator> FuelAnim;
    // The refilled fuel gauge: replaces FuelAnim's clips after a refill by video.
    std::vector<furrow::AnimationClipRef> newAnim;
    Ref<furrow::Animator> CanvasAnimator;
    Ref<Object> RespawnPanel;
    Ref<furrow::Image> DamageImage;
    Ref<furrow::Button> nEXTbTN;
    std::vector<Ref<Object>> farmingEnv;
    Ref<Object> FieldIndication;
    std::vector<Ref<Object>> AllTractor;
    ChaseCameraRef chase_camera;
    int CameraCounter = 0;
    Ref<Object> SceneObjToAttach;
    Ref<Object> SceneObjToDEAttach;
    Ref<Object> FadeInFadeOut;
    Ref<Object> attachButton;
    Ref<Object> DEattachButton;
    Ref<Object> AllTriigerForProgrss;
    std::vector<std::string> MsgToShow;
    Ref<furrow::Image> ProgressBar;
    Ref<Object> LastDes;
    Ref<furrow::Text> GameState;
    Ref<Object> LevelProgressCheck;
    furrow::TextureName CultivatedTexture;
    Ref<furrow::MeshRenderer> fieldMeshRendrer;
    Ref<furrow::AudioSource> AudioSrce;
    furrow::ClipName UiSound;
    furrow::ClipName AttachSoundClip;
    furrow::ClipName DeAttachSoundClip;
    furrow::ClipName EventHapeningclip;
    std::vector<furrow::ClipName> TutorialAudio;
    furrow::ClipName LevelClear;
    furrow::ClipName LevelFail;
    Ref<Object> objectivePanel;
    Ref<furrow::Image> TiltButton;
    Ref<furrow::Image> TouchButton;
    Ref<furrow::Image> SteerButton;
    Ref<Object> SettingPanel;
    Ref<Object> FailedCanvas;
    Ref<Object> MainCanvas;
    Ref<Object> ClearCanvas;
    Ref<Object> PauseCanvas;
    Ref<furrow::Image> MusicImage;
    Ref<furrow::Image> SoundImage;
    furrow::SpriteName TiltYellowSprite;
    furrow::SpriteName TiltORignal;
    furrow::SpriteName OnMUSICSprite;
    furrow::SpriteName OFFMUSICSprite;
    furrow::SpriteName OnSOUNDSprite;
    furrow::SpriteName OffSOUNDSprite;
    furrow::SpriteName SteerYellowSprite;
    furrow::SpriteName SteerORignal;
    furrow::SpriteName TouchYellowSprite;
    furrow::SpriteName TouchORignal;
    Ref<furrow::Toggle> SoundToggle;
    Ref<furrow::Toggle> MusicToggle;
    bool onceTimeComp = false;

    // --- Set-up (GameLogic.cpp) ----------------------------------------------------------------
    void DelayOfTimer();
    void SoundDelayFun();
    void DelayOfAnalytics();

    // --- Play, pause, settings, cameras, rate prompt (GameLogicPlay.cpp) -------------------------
    void pause();
    void Resume(int Check);
    void SettingOpen();
    void SettingClose();
    void ChangeControls(const std::string& ControlName);
    void ChecCurrentControl();
    void SoundSpriteChecfFun();
    void MusicSpriteChecfFun();
    void SoundSpriteChecK();
    void cameraChange();
    void cameraChangeResume();
    void OpenRateUsPanel();
    void CloseRateUsPanel();
    void RateUsLink();
    void AAAAAAAAAAAARateUSButtonClick();
    // The window lost focus or the app went to the background: pause a level in play. A level
    // that is paused, in its settings, cleared, failed or under the respawn panel stays as it is.
    void OnFocusLost();

    // --- Outcomes (GameLogicOutcomes.cpp) -------------------------------------------------------
    void ClearCanvasShow();
    void ClearCanvasDelay();
    void FailedCanvasShow();
    void RespawnCanvasShow();
    void BackToGame();
    void LevelSkip();
    void Restart();
    void GoToMainMenu();

    // --- Attach controls and the objective panel (GameLogicAttach.cpp) ---------------------------
    void AttachToTractor();
    void DeAttachToTractor();
    void DelayTurnOff();
    void ObjectivePanelClose();
    void ObjectivePanelCloseLater();
    void ForDelayDFun();
    void ObjectivePanelCloseWhileWorking();
    void ForDelayProgressBar();
    void ObjectivePanelCloseOnThirdLevels();
    void DelayOfKenmaticOfheli();

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

  private:
    int level() const;
    // The driving kit's active player vehicle's object, or the one the level switched off;
    // nullptr when there is none.
    Object* vehicleObject() const;
    void setVehicleActive(bool active) const;
    void playClip(const furrow::ClipName& clip) const;    // sets the effect source's clip and plays it
    void playOneShot(const furrow::ClipName& clip) const; // plays once on top
    void setAnimatorSpeed(float speed) const;
    void applyCameraPreset(int preset) const;
    void setChaseCamera(float distance, float height, float pitch) const;
    void applyControlSprites(int mode) const;
    void musicAtStart();
    void setMusic(bool on) const;
    void nextLevelLoad();
    void loadScene(const std::string& name) const;
    void logEvent(const std::string& name) const;
    void activateVehicleSlot();
    // The environment of this level's decade; nullptr when the scene gives none there.
    Object* activeEnvironment() const;

    mutable Ref<Object> parkedVehicle_; // the player's vehicle, also while it is switched off
    int focusSubscription_ = 0;
};

} // namespace furrowdale
