// The level in play: countdown, pause, settings, control modes, sound and music, cameras and the
// rate-us prompt.
#include "game/play/GameLogic.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/AppFocus.h"
#include "engine/kit/DrivingKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdsManager.h"
#include "game/play/CameraPresets.h"
#include "game/play/Countdown.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/SoundSetting.h"
#include "game/services/DeviceBridges.h"

#include <optional>

namespace furrowdale {

namespace {

// Volume of the music when it is switched on. Off means volume 0, so the source itself is not
// stopped.
constexpr float kMusicVolume = 0.75f;

void showSprite(const furrow::Ref<furrow::Image>& image, const furrow::SpriteName& sprite) {
    if (image) {
        image->sprite = sprite;
    }
}

void show(const furrow::Ref<furrow::Object>& o, bool active) {
    if (o) {
        o->setActive(active);
    }
}

} // namespace

// Splits the time for display first and subtracts afterwards, so the label shows the value from
// the start of the frame.
void GameLogic::update() {
    const auto parts = countdown::split(timer);
    minutes = parts.minutes;
    second = parts.second;
    // Zero still passes this test, so the timer can end slightly below it: 0.01 s left and a frame
    // of 0.02 s gives -0.01, after which the subtraction stops.
    if (timer >= 0 && !OnceTimeOfTimer) {
        timer -= world().time().deltaTime();
    }
    // Tested after the subtraction, so the level fails in the same frame in which time runs out.
    // The flag keeps later frames from failing it again, until BackToGame clears it.
    if (timer <= 0 && !OnceTimeOfTimerForCheck) {
        FailedCanvasShow();
        OnceTimeOfTimerForCheck = true;
    }
    if (TimeTextPasue) {
        TimeTextPasue->setText(countdown::display(minutes, second));
    }
}

// --- Pause and settings ------------------------------------------------------------------------

void GameLogic::pause() {
    playClip(UiSound);
    setAnimatorSpeed(0);
    show(MainCanvas, false);
    show(FailedCanvas, false);
    show(PauseCanvas, true);
    show(ClearCanvas, false);
    // At scale 0 delayed calls wait, and OnFocusLost no longer sees a level in play, so losing
    // focus does not pause a second time.
    world().time().setTimeScale(0);
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->Onlevelpause();
        ads->OnShowBannerRectanagleLeft();
    }
}

// Check picks the way out of the panel: 0 goes on with this level, 1 moves to the next one. Any
// other value only hides the banner.
void GameLogic::Resume(int Check) {
    if (Check == 0) {
        setVehicleActive(true);
        playClip(UiSound);
        world().time().setTimeScale(1);
        // Runs by name shortly after play resumes and sets the chosen camera preset again. It
        // needs the time scale of 1 set just above.
        invoke("cameraChangeResume", 0.1f);
        show(MainCanvas, true);
        show(FailedCanvas, false);
        show(PauseCanvas, false);
        show(ClearCanvas, false);
        setAnimatorSpeed(1);
    } else if (Check == 1) {
        playOneShot(UiSound);
        // Undoes the animator stop made by pause before the scene changes.
        setAnimatorSpeed(1);
        nextLevelLoad();
    }
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->Onbannerrectanglehideleftright();
    }
}

void GameLogic::SettingOpen() {
    // The vehicle is off while the settings are open; SettingClose has to switch it on again,
    // along with the animator and the time scale.
    setVehicleActive(false);
    // Waits for time to run again: the re-application happens after the panel closes.
    invoke("cameraChangeResume", 0.1f);
    setAnimatorSpeed(0);
    show(SettingPanel, true);
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->OnShowBannerRectanagleLeft();
    }
    world().time().setTimeScale(0);
}

void GameLogic::SettingClose() {
    setVehicleActive(true);
    setAnimatorSpeed(1);
    invoke("cameraChangeResume", 0.1f);
    playOneShot(UiSound);
    show(SettingPanel, false);
    world().time().setTimeScale(1);
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->Onbannerrectanglehideleftright();
    }
}

void GameLogic::onEnable() {
    // Focus changes arrive from the window layer outside the frame; the handle keeps a news item
    // that comes after this object is gone from reaching it.
    furrow::Ref<GameLogic> self = this;
    // The returned id is kept because onDisable needs it to end the subscription.
    focusSubscription_ = furrow::AppFocus::of(world()).subscribe([self](bool focused) {
        if (!focused && self) {
            self->OnFocusLost();
        }
    });
}

void GameLogic::onDisable() {
    // Zero stands for no subscription. Resetting the id makes a repeated disable harmless and lets
    // the next onEnable subscribe afresh.
    if (focusSubscription_ != 0) {
        furrow::AppFocus::of(world()).unsubscribe(focusSubscription_);
        focusSubscription_ = 0;
    }
}

void GameLogic::OnFocusLost() {
    // The time scale alone is not enough: clear, fail and the respawn offer all run at scale 1, so
    // their two flags are checked as well. That also covers the 1.3 s between clearing the level
    // and its canvas. An unassigned panel counts as closed.
    const bool inPlay = !onceTimeComp && !OnceBoolOfReswpawn && world().time().timeScale() > 0 &&
                        !(PauseCanvas && PauseCanvas->activeSelf()) &&
                        !(SettingPanel && SettingPanel->activeSelf());
    if (inPlay) {
        pause();
    }
}

// --- Control modes -------------------------------------------------------------------------------

void GameLogic::applyControlSprites(int mode) const {
    using furrow::ControlMode;
    // Exactly one button gets its yellow sprite and the other two their original ones, so all
    // three are written in each case to remove the previous highlight.
    switch (static_cast<ControlMode>(mode)) {
    case ControlMode::Tilt:
        showSprite(TiltButton, TiltYellowSprite);
        showSprite(TouchButton, TouchORignal);
        showSprite(SteerButton, SteerORignal);
        break;
    case ControlMode::Buttons:
        showSprite(TiltButton, TiltORignal);
        showSprite(TouchButton, TouchYellowSprite);
        showSprite(SteerButton, SteerORignal);
        break;
    case ControlMode::SteeringWheel:
        showSprite(TiltButton, TiltORignal);
        showSprite(TouchButton, TouchORignal);
        showSprite(SteerButton, SteerYellowSprite);
        break;
    default:
        break; // no mode of the kit: the sprites stay as they are
    }
}

void GameLogic::ChangeControls(const std::string& ControlName) {
    using furrow::ControlMode;
    playOneShot(UiSound);
    // Stays empty for a name not listed below; the kit's mode is then left alone and only the
    // sprites are refreshed at the end.
    std::optional<ControlMode> mode;
    if (ControlName == "tilt") {
        mode = ControlMode::Tilt;
    } else if (ControlName == "Button Touch") {
        mode = ControlMode::Buttons;
    } else if (ControlName == "Steering") {
        mode = ControlMode::SteeringWheel;
    }
    if (mode) {
        if (auto* kit = furrow::DrivingKit::find(world())) {
            kit->setControlMode(static_cast<int>(*mode));
        }
        // Needed when the scene has no driving kit, since ChecCurrentControl then changes nothing.
        applyControlSprites(static_cast<int>(*mode));
    }
    // Reads the mode back from the kit, so the buttons end up showing what the kit really holds
    // rather than what was asked for.
    ChecCurrentControl();
}

void GameLogic::ChecCurrentControl() {
    if (auto* kit = furrow::DrivingKit::find(world())) {
        applyControlSprites(kit->controlMode());
    }
}

// --- Sound and music -----------------------------------------------------------------------------

void GameLogic::SoundSpriteChecK() {
    applyStoredSound(world().store(), {AudioSrce, SoundImage, SoundToggle, OnSOUNDSprite, OffSOUNDSprite});
}

void GameLogic::SoundSpriteChecfFun() {
    auto& prefs = world().store();
    const bool on = SoundToggle && SoundToggle->isOn();
    // Has to come before SoundSpriteChecK, which works from the stored setting and not from the
    // toggle.
    prefs.set(prefs::Sound, on ? prefs::kSoundOn : prefs::kSoundOff);
    showSprite(SoundImage, on ? OnSOUNDSprite : OffSOUNDSprite);
    SoundSpriteChecK();
}

void GameLogic::setMusic(bool on) const {
    if (MusicToggle) {
        // Set without notifying, so that a change made from code does not fire the toggle's own
        // change callbacks.
        MusicToggle->setIsOnWithoutNotify(on);
    }
    if (AdsManager* ads = AdsManager::instance(world())) {
        // The cast gives null when there is no music source or it is of another type; the volume
        // is then skipped, while the toggle and sprite still follow.
        if (auto* music = dynamic_cast<furrow::AudioSource*>(ads->musicSource())) {
            music->setVolume(on ? kMusicVolume : 0.0f);
        }
    }
    showSprite(MusicImage, on ? OnMUSICSprite : OFFMUSICSprite);
}

void GameLogic::musicAtStart() {
    auto& prefs = world().store();
    // With nothing stored yet, music starts switched on and that choice is saved, so the read
    // below finds a value.
    if (!prefs.has(prefs::MusicOnOff)) {
        setMusic(true);
        prefs.set(prefs::MusicOnOff, prefs::kMusicOn);
    }
    // A stored value that is neither on nor off leaves the toggle, volume and sprite as they are.
    const int music = prefs.get(prefs::MusicOnOff);
    if (music == prefs::kMusicOn) {
        setMusic(true);
    } else if (music == prefs::kMusicOff) {
        setMusic(false);
    }
}

void GameLogic::MusicSpriteChecfFun() {
    auto& prefs = world().store();
    const bool on = MusicToggle && MusicToggle->isOn();
    prefs.set(prefs::MusicOnOff, on ? prefs::kMusicOn : prefs::kMusicOff);
    setMusic(on);
}

// --- Cameras -------------------------------------------------------------------------------------

void GameLogic::applyCameraPreset(int preset) const {
    // The other scenes' values first, then scene "10"'s over them.
    const auto other = camera::preset(preset, "");
    setChaseCamera(other.distance, other.height, other.pitch);
    if (world().activeSceneName() == "10") {
        const auto ten = camera::preset(preset, "10");
        setChaseCamera(ten.distance, ten.height, ten.pitch);
    }
}

void GameLogic::cameraChange() {
    playOneShot(UiSound);
    // The step brings the next counter and, optionally, a preset. Without a preset the camera
    // keeps its values, but the counter is stored all the same.
    const auto step = camera::change(CameraCounter);
    CameraCounter = step.counter;
    if (step.apply) {
        applyCameraPreset(*step.apply);
    }
}

// Also started by name from Resume, SettingOpen and SettingClose, so the string in those calls
// must match this name. It takes its step from camera::resume instead of camera::change.
void GameLogic::cameraChangeResume() {
    playOneShot(UiSound);
    const auto step = camera::resume(CameraCounter);
    if (step.apply) {
        applyCameraPreset(*step.apply);
    }
    CameraCounter = step.counter;
}

// --- Rate-us prompt ------------------------------------------------------------------------------

void GameLogic::OpenRateUsPanel() {
    // The prompt does not open over the objective panel. The request is dropped, not put off, so
    // the caller has to ask again later.
    const bool objectiveOpen = objectivePanel && objectivePanel->activeSelf();
    if (!objectiveOpen && RatePanel) {
        RatePanel->setActive(true);
    }
}

void GameLogic::CloseRateUsPanel() {
    show(RatePanel, false);
}

void GameLogic::RateUsLink() {
    // Saved before the store page opens, so the mark is already set when the player is taken out
    // of the game.
    world().store().set(prefs::Rate_us, prefs::kRated);
    openGamePage(world(), GamePage::Store);
    CloseRateUsPanel();
}

// Opens the page only: unlike RateUsLink, it neither marks the game as rated nor closes the panel.
void GameLogic::AAAAAAAAAAAARateUSButtonClick() {
    openGamePage(world(), GamePage::Store);
}

} // namespace furrowdale
