/*
 * Builds a complete game world that a test can drive frame by frame. The PlayTestWorld constructor
 * gives the world its store, asset types, audio, driving kit, fake services and scene source, then
 * opens an empty start-up scene, where the ad manager is created on request. A test writes
 * preferences first, calls load() so the level reads them as it starts, then acts through click()
 * or the level's logic and lets time pass with run(). Results are read back through object paths,
 * which the ui constants supply. The raw pointers kept beside the world let tests inspect objects
 * that the world's services own.
 */
#pragma once
// A run for the level-play tests: every service a level scene uses, on scriptable networks and a
// null audio output, with the ad manager of the start-up scene kept across scene loads, and the
// level scenes "1" to "10" built from the fixture scenes (themselves made of the level-UI
// template). Time moves only in explicit frames.

#include "engine/anim/Animator.h"
#include "engine/anim/Motion.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/MemoryStore.h"
#include "engine/core/World.h"
#include "engine/device/RecordingDevice.h"
#include "engine/kit/DrivingKit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SceneLook.h"
#include "engine/scene/SceneFileSource.h"
#include "engine/sdk/Config.h"
#include "engine/sdk/FakeAdNetwork.h"
#include "engine/sdk/FakeAnalytics.h"
#include "engine/sdk/FakeVideoAdNetwork.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAssets.h"
#include "game/ads/AdsManager.h"
#include "game/play/GameLogic.h"
#include "game/play/LevelRules.h"
#include "game/play/TriggerLEvelFailOnFuel.h"
#include "game/progress/PrefKeys.h"
#include "support/FakeServices.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace furrowdale::playtest {

// The macro has to expand to a string literal, because it is joined to "/play" by literal
// concatenation.
inline const std::string kPlayFixtures = FURROW_FIXTURES "/play";
namespace prefs = furrowdale::prefs;

// Level scenes by number come from the "level" fixture ("drone" for the drone scenes 4, 7, 9) or
// from `levelFile` when set; the menu scenes from "menu"; any other name from its own file.
class PlayTestScenes final : public furrow::SceneSource {
  public:
    // When set, it replaces both "level" and "drone" for scenes 1 to 10. A scene name that has a
    // file of its own still wins over it.
    std::string levelFile;

    // Only the file is swapped. The world goes on using the requested name, so after loading "4"
    // from the "drone" file the active scene is still called "4", which load() checks.
    std::unique_ptr<furrow::PreparedScene> prepare(const std::string& name,
                                                   std::vector<std::string>& errors) const override {
        return files_.prepare(fileFor(name), errors);
    }
    bool build(furrow::PreparedScene& prepared, furrow::Scene& scene,
               std::vector<std::string>& errors) const override {
        return files_.build(prepared, scene, errors);
    }
    // The order of the checks matters: a fixture named exactly like the scene comes first, then
    // the menu names, then the level numbers. With no 7.json on disk, "7" becomes levelFile if
    // that is set and "drone" otherwise.
    std::string fileFor(const std::string& name) const {
        if (std::filesystem::exists(kPlayFixtures + "/scenes/" + name + ".json")) {
            return name;
        }
        if (name == "CarSelection" || name == "LevelSelect" || name == "MainMenu") {
            return "menu";
        }
        // The result is empty for a name that gives no number. The range check sends a number such
        // as 11 on to the last return, so it fails as a missing file instead of quietly using a
        // level fixture.
        auto number = level::sceneNumberFromName(name);
        if (number && *number >= 1 && *number <= 10) {
            if (!levelFile.empty()) {
                return levelFile;
            }
            return (*number == 4 || *number == 7 || *number == 9) ? "drone" : "level";
        }
        return name; // reported as a missing file
    }

  private:
    // The source is given the fixture root, without the "scenes" folder that fileFor() adds for
    // its own check on disk.
    furrow::SceneFileSource files_{kPlayFixtures};
};

// Tests normally create one of these per case, so preferences, events and log lines start empty.
// The pointers own nothing and are of use only while the world lives.
struct PlayTestWorld {
    furrow::World w;
    furrow::DrivingKit* kit = nullptr;
    furrow::NullAudioOutput* audio = nullptr;
    furrow::FakeAdNetwork* ads = nullptr;
    furrow::FakeVideoAdNetwork* video = nullptr;
    furrow::FakeAnalytics* analytics = nullptr;
    furrow::RecordingDevice* device = nullptr;
    // Stays null when the world is made without an ad manager, so such tests must not read it.
    furrow::AudioSource* music = nullptr;
    // Shared with the world, so a test can still set levelFile after construction and have the
    // next load use it.
    std::shared_ptr<PlayTestScenes> scenes;
    // The step used by load() and run(): 0.02 s, or 50 frames to a second of game time.
    float frameSeconds = 0.02f;

    // With false, no manager object is made and the start-up scene stays empty, which lets a test
    // check that a level copes without one.
    explicit PlayTestWorld(bool withAdsManager = true) {
        // The presence of the variable is what counts, so even an empty value turns the echo on.
        w.log().setEcho(std::getenv("PLAY_ECHO") != nullptr);
        w.setStore(std::make_unique<furrow::MemoryStore>());
        furrow::registerUiAssets(w);
        furrow::registerAudioAssets(w);
        auto output = std::make_unique<furrow::NullAudioOutput>();
        // The pointer is taken before the move, since the local unique_ptr is null afterwards. The
        // audio system owns the output from then on.
        audio = output.get();
        furrow::AudioSystem::of(w).setOutput(std::move(output));
        furrow::installMotion(w);
        kit = &furrow::DrivingKit::install(w);
        auto fakes = furrow::testsupport::installFakeServices(w);
        ads = fakes.ads;
        video = fakes.video;
        analytics = fakes.analytics;
        device = fakes.device;
        scenes = std::make_shared<PlayTestScenes>();
        w.setSceneSource(scenes);

        // A scene has to be active before an object can be created in it, so this comes before the
        // ad manager.
        w.startEmptyScene("startup");
        if (withAdsManager) {
            furrow::Object& o = w.activeScene().createObject("AdsManager");
            music = o.addComponent<furrow::AudioSource>();
            music->clip.name = "music_loop";
            music->loop = true;
            auto* m = o.addComponent<AdsManager>();
            m->SkyboxesRandom = {{"sky_day"}, {"sky_sunset"}, {"sky_overcast"}};
            // Runs one frame so that the manager's components can start before the test loads a
            // level.
            w.frame(frameSeconds);
        }
    }

    // This is the world's own store, so a value written here before load() is what the level finds
    // when it starts.
    furrow::IntStore& prefs() { return w.store(); }

    // Loads a scene (switched at the end of the frame) and runs its first frame.
    GameLogic& load(const std::string& scene) {
        EXPECT_TRUE(w.loadScene(scene)) << scene;
        w.frame(frameSeconds);
        EXPECT_EQ(w.activeSceneName(), scene);
        w.frame(frameSeconds); // start() runs at the beginning of the scene's first frame
        return logic();
    }
    // Looks the component up on each call, so after a load it gives the logic of the new scene. A
    // reference taken before the load still means the old one.
    GameLogic& logic() {
        auto* g = w.findObjectOfType<GameLogic>();
        EXPECT_NE(g, nullptr);
        return *g;
    }
    TriggerLEvelFailOnFuel& fuel() { return *w.findObjectOfType<TriggerLEvelFailOnFuel>(); }

    // Rounds to the nearest whole number of frames: 0.5 s gives 25. Without the added half, a
    // quotient just under 25 would be cut to 24. Frames are stepped even while the time scale is
    // 0, which is how tests show that a pause holds.
    void run(float seconds) {
        const int frames = static_cast<int>(seconds / frameSeconds + 0.5f);
        w.step(frames, frameSeconds);
    }

    // Any object of the active scene by path, inactive ones included.
    furrow::Object& at(const std::string& path) {
        furrow::Object* o = w.activeScene().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Reads the object's own flag and ignores its parents. The Skip button can therefore count as
    // shown while the failed canvas around it is still closed.
    bool shown(const std::string& path) { return at(path).activeSelf(); }
    // Clicks a control by its path, as a tap would; false when it cannot be clicked now.
    bool click(const std::string& path) { return furrow::EventSystem::of(w).click(at(path)); }
    std::string text(const std::string& path) { return at(path).getComponent<furrow::Text>()->text; }
    std::string sprite(const std::string& path) {
        return at(path).getComponent<furrow::Image>()->sprite.name;
    }
    float fill(const std::string& path) { return at(path).getComponent<furrow::Image>()->fillAmount; }
    // Refers to the live list, so events sent later appear in it too.
    const std::vector<std::string>& events() const { return analytics->events; }
    // The chase camera's distance, height and pitch.
    std::array<float, 3> camera() {
        const auto& c = kit->camera();
        return {c.distance, c.height, c.pitch};
    }
    std::string skyName() { return furrow::skyMaterial(w.activeScene()); }
    // Looks at direct children alone and keeps their order. Comparing the whole result with a
    // single name also proves that no second slot is active.
    std::vector<std::string> activeSlots(const std::string& parent) {
        std::vector<std::string> out;
        for (const auto& c : at(parent).children()) {
            if (c->activeSelf()) {
                out.push_back(c->name());
            }
        }
        return out;
    }
};

// Paths of the level-UI template's objects.
namespace ui {
// Each path starts at the scene's root object and is looked up by at(), so renaming or moving an
// object in the template means changing its path here as well.
inline const std::string kMain = "LevelUI/MainCanvas";
inline const std::string kTime = "LevelUI/MainCanvas/TimeBox/Time";
inline const std::string kStatus = "LevelUI/MainCanvas/Status";
inline const std::string kDamage = "LevelUI/MainCanvas/Damage/Fill";
inline const std::string kFuelFill = "LevelUI/MainCanvas/Fuel/Fill";
inline const std::string kFuelText = "LevelUI/MainCanvas/Fuel/Percent";
inline const std::string kPauseButton = "LevelUI/MainCanvas/PauseButton";
inline const std::string kSettingsButton = "LevelUI/MainCanvas/SettingsButton";
inline const std::string kCameraButton = "LevelUI/MainCanvas/CameraButton";
inline const std::string kAttach = "LevelUI/MainCanvas/AttachButton";
inline const std::string kDetach = "LevelUI/MainCanvas/DetachButton";
inline const std::string kPause = "LevelUI/PauseCanvas";
inline const std::string kResume = "LevelUI/PauseCanvas/Panel/Resume";
inline const std::string kPauseRestart = "LevelUI/PauseCanvas/Panel/Restart";
inline const std::string kPauseMenu = "LevelUI/PauseCanvas/Panel/Menu";
inline const std::string kSettings = "LevelUI/SettingPanel";
inline const std::string kSoundToggle = "LevelUI/SettingPanel/Panel/Sound";
inline const std::string kMusicToggle = "LevelUI/SettingPanel/Panel/Music";
// The last parts of these three paths are also joined by hand in the control-mode test, so both
// places must change together.
inline const std::string kTilt = "LevelUI/SettingPanel/Panel/Controls/Tilt";
inline const std::string kTouch = "LevelUI/SettingPanel/Panel/Controls/Touch";
inline const std::string kSteer = "LevelUI/SettingPanel/Panel/Controls/Steer";
inline const std::string kSettingsClose = "LevelUI/SettingPanel/Panel/Close";
inline const std::string kClear = "LevelUI/ClearCanvas";
inline const std::string kNext = "LevelUI/ClearCanvas/Panel/Next";
inline const std::string kStars = "LevelUI/ClearCanvas/Panel/Stars";
inline const std::string kFailed = "LevelUI/FailedCanvas";
inline const std::string kSkip = "LevelUI/FailedCanvas/Panel/Skip";
inline const std::string kFailedMenu = "LevelUI/FailedCanvas/Panel/Menu";
inline const std::string kRespawn = "LevelUI/RespawnPanel";
inline const std::string kRespawnTitle = "LevelUI/RespawnPanel/Panel/Title";
inline const std::string kRespawnText = "LevelUI/RespawnPanel/Panel/Description";
inline const std::string kRespawnFill = "LevelUI/RespawnPanel/Panel/Countdown";
inline const std::string kWatch = "LevelUI/RespawnPanel/Panel/WatchVideo";
inline const std::string kNoThanks = "LevelUI/RespawnPanel/Panel/NoThanks";
inline const std::string kObjective = "LevelUI/ObjectivePanel";
// Tests press this before expecting the rate prompt, which stays closed while the objective panel
// is open.
inline const std::string kObjectiveClose = "LevelUI/ObjectivePanel/Panel/Close";
inline const std::string kRate = "LevelUI/RatePanel";
inline const std::string kRateButton = "LevelUI/RatePanel/Panel/Rate";
} // namespace ui

} // namespace furrowdale::playtest
