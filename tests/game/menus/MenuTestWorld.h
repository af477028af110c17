#pragma once
// A run for the vehicle-selection tests: the game's own "CarSelection" scene from the content
// folder, the older selectors' screens from the menu fixtures, and every level scene as one small
// fixture, so a start can be followed to the level scene. Ads, analytics and the device are
// recording fakes; time moves only in explicit frames.

#include "engine/anim/Motion.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/MemoryStore.h"
#include "engine/core/World.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/InputState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneFileSource.h"
#include "engine/sdk/Config.h"
#include "engine/sdk/FakeAdNetwork.h"
#include "engine/sdk/FakeAnalytics.h"
#include "engine/sdk/FakeVideoAdNetwork.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAssets.h"
#include "game/ads/AdsManager.h"
#include "game/menus/CharacterSlectorNewCombined.h"
#include "game/progress/PrefKeys.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace furrowdale::menutest {

namespace prefs = furrowdale::prefs;
inline const std::string kMenuFixtures = FURROW_FIXTURES "/menus";

class MenuTestScenes final : public furrow::SceneSource {
  public:
    std::unique_ptr<furrow::PreparedScene> prepare(const std::string& name,
                                                   std::vector<std::string>& errors) const override {
        if (name == "CarSelection") {
            return content_.prepare(name, errors);
        }
        if (std::filesystem::exists(kMenuFixtures + "/scenes/" + name + ".json")) {
            return fixtures_.prepare(name, errors);
        }
        // Level scenes and the menus around this screen: one marker scene does for all.
        return fixtures_.prepare("elsewhere", errors);
    }
    bool build(furrow::PreparedScene& prepared, furrow::Scene& scene,
               std::vector<std::string>& errors) const override {
        return content_.build(prepared, scene, errors);
    }

  private:
    furrow::SceneFileSource content_{FURROW_CONTENT};
    furrow::SceneFileSource fixtures_{kMenuFixtures};
};

struct MenuTestWorld {
    furrow::World w;
    furrow::FakeAdNetwork* ads = nullptr;
    furrow::FakeVideoAdNetwork* video = nullptr;
    furrow::FakeAnalytics* analytics = nullptr;
    furrow::RecordingDevice* device = nullptr;
    furrow::InputState* input = nullptr;
    float frameSeconds = 0.02f;

    explicit MenuTestWorld(bool withAdsManager = false) {
        w.log().setEcho(std::getenv("MENU_ECHO") != nullptr);
        w.setStore(std::make_unique<furrow::MemoryStore>());
        furrow::registerUiAssets(w);
        furrow::registerAudioAssets(w);
        furrow::installRenderer(w, nullptr); // mesh, material and texture names
        furrow::AudioSystem::of(w).setOutput(std::make_unique<furrow::NullAudioOutput>());
        furrow::installMotion(w);
        input = &furrow::InputState::install(w);
        w.install<furrow::Config>(furrow::Config{});
        auto& sdk = furrow::SdkServices::install(w);
        ads = &sdk.setAdNetwork(std::make_unique<furrow::FakeAdNetwork>(sdk.callbacks()));
        video = &sdk.setVideoAdNetwork(std::make_unique<furrow::FakeVideoAdNetwork>(sdk.callbacks()));
        analytics = &sdk.setAnalytics(std::make_unique<furrow::FakeAnalytics>(sdk.callbacks()));
        device = static_cast<furrow::RecordingDevice*>(
            &furrow::installDevice(w, std::make_unique<furrow::RecordingDevice>()));
        w.setSceneSource(std::make_shared<MenuTestScenes>());
        w.startEmptyScene("startup");
        if (withAdsManager) {
            w.activeScene().createObject("AdsManager").addComponent<AdsManager>();
            w.frame(frameSeconds);
        }
    }

    furrow::IntStore& prefs() { return w.store(); }

    // Stores what the level map leaves for level `level`, then opens the screen.
    void comeFromMap(int level) {
        const bool drone = level % 10 == 4 || level % 10 == 7 || level % 10 == 9;
        prefs().set(prefs::LevelReal, level);
        prefs().set(prefs::LevelScene, (level - 1) % 10 + 1);
        prefs().set(prefs::OtherThanAttach, drone ? prefs::kDroneLevel : prefs::kGroundLevel);
        open("CarSelection");
    }
    // Loads a scene and runs until its behaviours have started.
    void open(const std::string& scene) {
        ASSERT_TRUE(w.loadScene(scene)) << scene;
        w.frame(frameSeconds);
        ASSERT_EQ(w.activeSceneName(), scene);
        w.frame(frameSeconds);
    }
    void run(float seconds) { w.step(static_cast<int>(seconds / frameSeconds + 0.5f), frameSeconds); }
    // Runs frames until a scene read in the background has replaced this one (or a few real
    // seconds have gone by), since the reading thread keeps its own pace.
    void finishBackgroundLoad(const std::string& before) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (w.activeSceneName() == before && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            w.frame(frameSeconds);
        }
    }

    CharacterSlectorNewCombined& selector() {
        auto* s = w.findObjectOfType<CharacterSlectorNewCombined>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    furrow::Object& at(const std::string& path) {
        furrow::Object* o = w.activeScene().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    // A tap, and the frame it lands in (a button takes one click a frame).
    bool click(const std::string& path) {
        const bool clicked = furrow::EventSystem::of(w).click(at(path));
        w.frame(frameSeconds);
        return clicked;
    }
    std::string text(const std::string& path) { return at(path).getComponent<furrow::Text>()->text; }
    // A key or gamepad button pressed for one frame and let go.
    void press(const std::string& input) {
        this->input->hold(input);
        w.frame(frameSeconds);
        this->input->release(input);
        w.frame(frameSeconds);
    }
};

// Paths in the "CarSelection" scene.
namespace car {
inline const std::string kStart = "Canvas/Start";
inline const std::string kUnlock = "Canvas/Unlock";
inline const std::string kNext = "Canvas/Next";
inline const std::string kPrevious = "Canvas/Previous";
inline const std::string kBack = "Canvas/Back";
inline const std::string kCoins = "Canvas/Coins/Amount";
inline const std::string kPrice = "Canvas/Price";
inline const std::string kPriceText = "Canvas/Price/Amount";
inline const std::string kLowCoins = "LowCoins";
inline const std::string kWatch = "LowCoins/Panel/Watch";
inline const std::string kLowCoinsClose = "LowCoins/Panel/Close";
inline const std::string kDialog = "Recommendation";
inline const std::string kQuestion = "Recommendation/Panel/Question";
inline const std::string kYes = "Recommendation/Panel/Yes";
inline const std::string kMine = "Recommendation/Panel/Mine";
inline const std::string kLoading = "Loading";
inline std::string vehicle(int i) {
    return "Turntable/Vehicle" + std::to_string(i);
}
inline std::string stats(int i) {
    return "Canvas/StatsPanels/Stats" + std::to_string(i);
}
inline std::string picture(int i) {
    return "Recommendation/Panel/Pictures/Picture" + std::to_string(i);
}
} // namespace car

} // namespace furrowdale::menutest
