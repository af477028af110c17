/*
 * Sets a level scene up from the stored progress and offers the helpers its operations share.
 * awake settles the stored scene number and level kind and switches the environment on; start then
 * resets the run, activates the chosen vehicle slot and schedules the delayed steps by name. The
 * store carries the choices between scenes, while vehicleObject remembers the vehicle so that it
 * can be switched off and brought back.
 */
#include "game/play/GameLogic.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/kit/DrivingKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneLook.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdsManager.h"
#include "game/play/CameraPresets.h"
#include "game/play/FieldPieceCheck.h"
#include "game/play/LevelRules.h"
#include "game/progress/LevelCatalogue.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/PrefKeys.h"
#include "game/scenery/LevelEnvironment.h"
#include "game/services/AnalyticsEvents.h"

namespace furrowdale {

namespace {

// Runs as the type's data check and reports faults without changing the scene. The minimum sizes
// come from the level rules; environments and vehicle slots must also have no empty entries,
// because the level picks one of them by index.
void checkSceneData(const GameLogic& g, furrow::DataFaults& faults) {
    auto atLeast = [&](std::string_view field, std::size_t have, int need, const char* what) {
        if (have < static_cast<std::size_t>(need)) {
            faults.fault(field, "needs at least " + std::to_string(need) + " " + what + ", has " +
                                    std::to_string(have));
        }
    };
    atLeast("MsgToShow", g.MsgToShow.size(), level::kStatusMessages, "status messages");
    atLeast("farmingEnv", g.farmingEnv.size(), level::kEnvironments, "environments");
    atLeast("AllTractor", g.AllTractor.size(), level::kVehicleSlots, "vehicle slots");
    furrow::faultEmptyEntries(faults, "farmingEnv", g.farmingEnv);
    furrow::faultEmptyEntries(faults, "AllTractor", g.AllTractor);
    checkFieldPieces(g, faults);
}

} // namespace

// The strings are the names under which scene data reaches these members, so their spelling,
// "nEXTbTN" or "TimeTextPasue" included, has to stay in step with the data. The operations below
// include the names that start() passes to invoke, so renaming one means changing both places.
FURROW_TYPE(GameLogic) {
    t.field("SkipButton", &GameLogic::SkipButton);
    t.field("ImgAnimator", &GameLogic::ImgAnimator);
    t.field("second", &GameLogic::second);
    t.field("minutes", &GameLogic::minutes);
    t.field("timer", &GameLogic::timer);
    t.field("TimeTextPasue", &GameLogic::TimeTextPasue);
    t.field("OnceTimeOfTimer", &GameLogic::OnceTimeOfTimer);
    t.field("HelicopterBool", &GameLogic::HelicopterBool);
    t.field("tempsceneNum", &GameLogic::tempsceneNum);
    t.field("OnceBoolOfReswpawn", &GameLogic::OnceBoolOfReswpawn);
    t.field("OnceTimeOfTimerForCheck", &GameLogic::OnceTimeOfTimerForCheck);
    t.field("WatchVideoNormal", &GameLogic::WatchVideoNormal);
    t.field("RatePanel", &GameLogic::RatePanel);
    t.field("Booster", &GameLogic::Booster);
    t.field("TitleOfRespawn", &GameLogic::TitleOfRespawn);
    t.field("DescriptionOfRespawn", &GameLogic::DescriptionOfRespawn);
    t.field("tempval", &GameLogic::tempval);
    t.field("MultiplyForPercentage", &GameLogic::MultiplyForPercentage);
    t.field("PostionOfTractorDeattach", &GameLogic::PostionOfTractorDeattach);
    t.field("CultivatorToOnOff", &GameLogic::CultivatorToOnOff);
    t.field("FuelAnim", &GameLogic::FuelAnim);
    t.field("newAnim", &GameLogic::newAnim);
    t.field("CanvasAnimator", &GameLogic::CanvasAnimator);
    t.field("RespawnPanel", &GameLogic::RespawnPanel);
    t.field("DamageImage", &GameLogic::DamageImage);
    t.field("nEXTbTN", &GameLogic::nEXTbTN);
    t.field("farmingEnv", &GameLogic::farmingEnv);
    t.field("FieldIndication", &GameLogic::FieldIndication);
    t.field("AllTractor", &GameLogic::AllTractor);
    t.field("chase_camera", &GameLogic::chase_camera);
    t.field("CameraCounter", &GameLogic::CameraCounter);
    t.field("SceneObjToAttach", &GameLogic::SceneObjToAttach);
    t.field("SceneObjToDEAttach", &GameLogic::SceneObjToDEAttach);
    t.field("FadeInFadeOut", &GameLogic::FadeInFadeOut);
    t.field("attachButton", &GameLogic::attachButton);
    t.field("DEattachButton", &GameLogic::DEattachButton);
    t.field("AllTriigerForProgrss", &GameLogic::AllTriigerForProgrss);
    t.field("MsgToShow", &GameLogic::MsgToShow);
    t.field("ProgressBar", &GameLogic::ProgressBar);
    t.field("LastDes", &GameLogic::LastDes);
    t.field("GameState", &GameLogic::GameState);
    t.field("LevelProgressCheck", &GameLogic::LevelProgressCheck);
    t.field("CultivatedTexture", &GameLogic::CultivatedTexture);
    t.field("fieldMeshRendrer", &GameLogic::fieldMeshRendrer);
    t.field("AudioSrce", &GameLogic::AudioSrce);
    t.field("UiSound", &GameLogic::UiSound);
    t.field("AttachSoundClip", &GameLogic::AttachSoundClip);
    t.field("DeAttachSoundClip", &GameLogic::DeAttachSoundClip);
    t.field("EventHapeningclip", &GameLogic::EventHapeningclip);
    t.field("TutorialAudio", &GameLogic::TutorialAudio);
    t.field("LevelClear", &GameLogic::LevelClear);
    t.field("LevelFail", &GameLogic::LevelFail);
    t.field("objectivePanel", &GameLogic::objectivePanel);
    t.field("TiltButton", &GameLogic::TiltButton);
    t.field("TouchButton", &GameLogic::TouchButton);
    t.field("SteerButton", &GameLogic::SteerButton);
    t.field("SettingPanel", &GameLogic::SettingPanel);
    t.field("FailedCanvas", &GameLogic::FailedCanvas);
    t.field("MainCanvas", &GameLogic::MainCanvas);
    t.field("ClearCanvas", &GameLogic::ClearCanvas);
    t.field("PauseCanvas", &GameLogic::PauseCanvas);
    t.field("MusicImage", &GameLogic::MusicImage);
    t.field("SoundImage", &GameLogic::SoundImage);
    t.field("TiltYellowSprite", &GameLogic::TiltYellowSprite);
    t.field("TiltORignal", &GameLogic::TiltORignal);
    t.field("OnMUSICSprite", &GameLogic::OnMUSICSprite);
    t.field("OFFMUSICSprite", &GameLogic::OFFMUSICSprite);
    t.field("OnSOUNDSprite", &GameLogic::OnSOUNDSprite);
    t.field("OffSOUNDSprite", &GameLogic::OffSOUNDSprite);
    t.field("SteerYellowSprite", &GameLogic::SteerYellowSprite);
    t.field("SteerORignal", &GameLogic::SteerORignal);
    t.field("TouchYellowSprite", &GameLogic::TouchYellowSprite);
    t.field("TouchORignal", &GameLogic::TouchORignal);
    t.field("SoundToggle", &GameLogic::SoundToggle);
    t.field("MusicToggle", &GameLogic::MusicToggle);
    t.field("onceTimeComp", &GameLogic::onceTimeComp);

    t.op("DelayOfTimer", &GameLogic::DelayOfTimer);
    t.op("SoundDelayFun", &GameLogic::SoundDelayFun);
    t.op("DelayOfAnalytics", &GameLogic::DelayOfAnalytics);
    t.op("pause", &GameLogic::pause);
    t.op("Resume", &GameLogic::Resume);
    t.op("SettingOpen", &GameLogic::SettingOpen);
    t.op("SettingClose", &GameLogic::SettingClose);
    t.op("ChangeControls", &GameLogic::ChangeControls);
    t.op("ChecCurrentControl", &GameLogic::ChecCurrentControl);
    t.op("SoundSpriteChecfFun", &GameLogic::SoundSpriteChecfFun);
    t.op("MusicSpriteChecfFun", &GameLogic::MusicSpriteChecfFun);
    t.op("SoundSpriteChecK", &GameLogic::SoundSpriteChecK);
    t.op("cameraChange", &GameLogic::cameraChange);
    t.op("cameraChangeResume", &GameLogic::cameraChangeResume);
    t.op("OpenRateUsPanel", &GameLogic::OpenRateUsPanel);
    t.op("CloseRateUsPanel", &GameLogic::CloseRateUsPanel);
    t.op("RateUsLink", &GameLogic::RateUsLink);
    t.op("AAAAAAAAAAAARateUSButtonClick", &GameLogic::AAAAAAAAAAAARateUSButtonClick);
    t.op("OnFocusLost", &GameLogic::OnFocusLost);
    t.op("ClearCanvasShow", &GameLogic::ClearCanvasShow);
    t.op("ClearCanvasDelay", &GameLogic::ClearCanvasDelay);
    t.op("FailedCanvasShow", &GameLogic::FailedCanvasShow);
    t.op("RespawnCanvasShow", &GameLogic::RespawnCanvasShow);
    t.op("BackToGame", &GameLogic::BackToGame);
    t.op("LevelSkip", &GameLogic::LevelSkip);
    t.op("Restart", &GameLogic::Restart);
    t.op("GoToMainMenu", &GameLogic::GoToMainMenu);
    t.op("AttachToTractor", &GameLogic::AttachToTractor);
    t.op("DeAttachToTractor", &GameLogic::DeAttachToTractor);
    t.op("DelayTurnOff", &GameLogic::DelayTurnOff);
    t.op("ObjectivePanelClose", &GameLogic::ObjectivePanelClose);
    t.op("ObjectivePanelCloseLater", &GameLogic::ObjectivePanelCloseLater);
    t.op("ForDelayDFun", &GameLogic::ForDelayDFun);
    t.op("ObjectivePanelCloseWhileWorking", &GameLogic::ObjectivePanelCloseWhileWorking);
    t.op("ForDelayProgressBar", &GameLogic::ForDelayProgressBar);
    t.op("ObjectivePanelCloseOnThirdLevels", &GameLogic::ObjectivePanelCloseOnThirdLevels);
    t.op("DelayOfKenmaticOfheli", &GameLogic::DelayOfKenmaticOfheli);

    t.check(&checkSceneData);
}

// Reads the store at each call, so a change of the stored level shows at once. Unlike awake, it
// passes no log callback, which keeps repeated calls from repeating a message.
int GameLogic::level() const {
    return storedLevel(world().store());
}

void GameLogic::awake() {
    auto& prefs = world().store();
    const int n =
        storedLevel(prefs, [this](const std::string& line) { world().log().line("GameLogic: " + line); });

    // Level kind and scene number, as the level map would have left them.
    auto storeScene = [&] {
        // Levels below 10 leave tempval and the stored LevelScene as they are. From 10 on the
        // remainder names the scene, with 0 standing for scene 10.
        if (n >= 10) {
            tempval = level::sceneRemainder(n);
            prefs.set(prefs::LevelScene, tempval == 0 ? 10 : tempval);
        }
    };
    // The drone test comes first, so a level that met both tests would be stored as a drone level.
    // A level that meets neither keeps the OtherThanAttach value already in the store.
    if (isDroneLevel(n)) {
        storeScene();
        prefs.set(prefs::OtherThanAttach, prefs::kDroneLevel);
    } else if (isDirectLevel(n)) {
        storeScene();
        prefs.set(prefs::OtherThanAttach, prefs::kGroundLevel);
    } else {
        storeScene();
    }

    // Switched on here, before start() asks the same environment whether it brings its own sky.
    if (furrow::Object* env = activeEnvironment()) {
        env->setActive(true);
    }

    // The last level has nothing to go on to: the next button stays visible but cannot be pressed,
    // and the skip button disappears.
    if (n == kLevelCount) {
        if (nEXTbTN) {
            nEXTbTN->setInteractable(false);
        }
        if (SkipButton) {
            SkipButton->setActive(false);
        }
    }
}

void GameLogic::start() {
    furrow::World& w = world();
    auto& prefs = w.store();
    const int n = level();

    // Play has to begin at normal speed whatever scale was in force before, since a scale of 0
    // would hold the level still.
    w.time().setTimeScale(1);
    prefs.set(prefs::toshop, prefs::kToShopNothing);
    if (DamageImage) {
        DamageImage->setFillAmount(0);
    }

    // The slot is activated ahead of the setVehicleActive call further down, which works on the
    // vehicle the driving kit reports.
    activateVehicleSlot();

    onceTimeComp = false;
    OnceTimeOfTimer = false;
    // DelayOfTimer clears OnceTimeOfTimer again after 1.2 seconds, so a flag raised in that
    // opening stretch does not last.
    invoke("DelayOfTimer", 1.2f);

    prefs.set(prefs::RespawnPref, prefs::kRespawnNone);

    OnceBoolOfReswpawn = false;
    if (SceneObjToDEAttach) {
        SceneObjToDEAttach->setActive(false);
    }

    // The list is tested although the data check asks for a minimum size, because indexing an
    // empty vector is undefined behaviour.
    if (GameState && !MsgToShow.empty()) {
        GameState->setText(MsgToShow[0]);
    }

    // The stored Rate_us value and the level decide together; when the prompt is due, it opens 19
    // seconds into the level.
    if (level::ratePromptDue(n, prefs.get(prefs::Rate_us))) {
        invoke("OpenRateUsPanel", 19.0f);
    }

    ChecCurrentControl();
    SoundSpriteChecK();

    AdsManager* ads = AdsManager::instance(w);
    if (ads) {
        ads->Onbannerrectanglehideleftright();
        ads->Onbannerrectanglehideleftright();
        ads->DelaysAdInitilize();
    }

    // Overwrites the scene's own value with the rate for this level. The old value is an input to
    // the calculation, so running this line twice would feed the result back in. checkFieldPieces
    // uses the same function, which keeps its verdict in line with the rate used in play.
    MultiplyForPercentage = level::progressRate(n, w.activeSceneName(), MultiplyForPercentage);

    if (ads) {
        ads->Onbannerrectanglehideleftright();
        ads->OnShowBannerTop();
    }

    musicAtStart();

    // Half a second later this sends the level-start event, plays the opening clip and places the
    // camera.
    invoke("SoundDelayFun", 0.5f);

    // Also lets vehicleObject remember the vehicle if the kit already has one. If no vehicle is
    // known yet, nothing happens here, and SoundDelayFun makes the same call again.
    setVehicleActive(true);

    if (ads && !ads->SkyboxesRandom.empty()) {
        const int sky = level::skyIndex(w.activeSceneName(), w.random());
        // An environment that brings its own sky keeps it: its fog and light are made for it.
        const LevelEnvironment* look = environmentLookOf(activeEnvironment());
        const bool ownSky = look && !look->sky.name.empty();
        // The size test also covers a negative index, which becomes a huge value in the cast. In
        // either case the scene keeps the sky it has.
        if (!ownSky && static_cast<std::size_t>(sky) < ads->SkyboxesRandom.size()) {
            furrow::setSkyMaterial(w.activeScene(), ads->SkyboxesRandom[static_cast<std::size_t>(sky)].name);
        }
    }
}

// Gives null both for an index outside the list and for an empty entry, so callers test the
// pointer. The index is worked out anew from the stored level at each call.
furrow::Object* GameLogic::activeEnvironment() const {
    const auto env = static_cast<std::size_t>(level::environmentIndex(level()));
    return env < farmingEnv.size() ? farmingEnv[env].get() : nullptr;
}

void GameLogic::activateVehicleSlot() {
    auto& prefs = world().store();
    // Aircraft scenes and ground scenes keep their choice under separate keys, and HelicopterBool
    // says which one applies here.
    const auto key = HelicopterBool ? prefs::droneindex : prefs::car;
    const int stored = prefs.get(key);
    std::size_t slot = static_cast<std::size_t>(stored);
    // The sign is tested on the int, before the cast value is used. A stored 7 in a scene with 6
    // slots is logged and replaced by slot 0; the store itself is not corrected.
    if (stored < 0 || slot >= AllTractor.size()) {
        world().log().line("GameLogic: stored " + std::string(key) + " " + std::to_string(stored) +
                           " is not a vehicle of this scene (" + std::to_string(AllTractor.size()) +
                           " slots); using slot 0");
        slot = 0;
    }
    // The size is tested again because slot 0 does not exist either when the list is empty. Other
    // slots are left as the scene has them.
    if (slot < AllTractor.size() && AllTractor[slot]) {
        AllTractor[slot]->setActive(true);
    }
}

void GameLogic::DelayOfTimer() {
    OnceTimeOfTimer = false;
}

// The delayed second half of start(). Scene "1" gets no opening clip here, and scene "10" is left
// out of the camera step because the start preset is meant for the other scenes.
void GameLogic::SoundDelayFun() {
    DelayOfAnalytics();
    setVehicleActive(true);
    if (world().activeSceneName() != "1" && !TutorialAudio.empty()) {
        playOneShot(TutorialAudio[0]);
    }
    if (world().activeSceneName() != "10") {
        const auto& p = camera::kStartPreset;
        setChaseCamera(p.distance, p.height, p.pitch);
    }
}

// Sends the level-start event for the level stored at that moment. SoundDelayFun already calls it,
// so a further call logs the event again.
void GameLogic::DelayOfAnalytics() {
    logEvent(events::levelStart(level()));
}

// --- What the operations share ------------------------------------------------------------------

furrow::Object* GameLogic::vehicleObject() const {
    auto* kit = furrow::DrivingKit::find(world());
    if (furrow::Object* active = kit ? kit->activeObject() : nullptr) {
        // Refreshed whenever the kit reports an active vehicle, so a change of vehicle replaces
        // the old one. The method is const, which is why the field has to be mutable.
        parkedVehicle_ = active;
        return active;
    }
    // The kit forgets a vehicle once it is switched off; the level still knows the one it put
    // away (settings, respawn panel) and brings that one back.
    return parkedVehicle_.get();
}

// Switching off and on again works as a pair: the lookup comes before setActive(false), so the
// vehicle is remembered while the kit still knows it, and a later call with true finds it there.
// With no vehicle known it does nothing.
void GameLogic::setVehicleActive(bool active) const {
    if (furrow::Object* vehicle = vehicleObject()) {
        vehicle->setActive(active);
    }
}

// Writes the three values straight to the camera, with pitch in degrees. A level whose chase
// camera is set to none skips this without a message.
void GameLogic::setChaseCamera(float distance, float height, float pitch) const {
    if (furrow::ChaseCamera* camera = chase_camera.get(world())) {
        camera->distance = distance;
        camera->height = height;
        camera->pitch = pitch;
    }
}

// Replaces the clip held by the source before playing, so a later plain play() on it repeats this
// clip. playOneShot hands its clip over without assigning that field.
void GameLogic::playClip(const furrow::ClipName& clip) const {
    if (AudioSrce) {
        AudioSrce->clip = clip;
        AudioSrce->play();
    }
}

void GameLogic::playOneShot(const furrow::ClipName& clip) const {
    // An empty clip name is skipped, so optional sounds can be left unset in the scene.
    if (AudioSrce && !clip.empty()) {
        AudioSrce->playOneShot(clip);
    }
}

// Sets the speed of ImgAnimator and does nothing in a scene without one.
void GameLogic::setAnimatorSpeed(float speed) const {
    if (ImgAnimator) {
        ImgAnimator->setSpeed(speed);
    }
}

// The one place where this class hands event names to analytics; names such as the level-start one
// are built by the caller.
void GameLogic::logEvent(const std::string& name) const {
    furrow::logAnalyticsEvent(world(), name);
}

} // namespace furrowdale
