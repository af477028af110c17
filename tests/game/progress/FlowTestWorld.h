#pragma once
// A run for the screen-flow tests: the game's own start-up, menu and map scenes from content/,
// stand-ins from tests/fixtures/flow for the vehicle selection and the level scenes, scriptable
// ad networks and analytics, a recording device and a memory store. Time moves only in frames.

#include "engine/anim/Motion.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/MemoryStore.h"
#include "engine/core/World.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/InputState.h"
#include "engine/kit/DrivingKit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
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
#include "engine/ui/UiAssets.h"
#include "game/ads/AdsManager.h"
#include "support/FakeServices.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace furrowdale::flowtest {

inline const std::string kFlowFixtures = FURROW_FIXTURES "/flow";

// The start-up, menu and map scenes from content/; "CarSelection" and the level scenes (by number)
// from stand-ins, so the map's moves are followed without the machinery of those screens.
class FlowScenes final : public furrow::SceneSource {
  public:
    std::unique_ptr<furrow::PreparedScene> prepare(const std::string& name,
                                                   std::vector<std::string>& errors) const override {
        const bool level = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
        if (level) {
            return fixtures_.prepare("level", errors);
        }
        if (name != "CarSelection" &&
            std::filesystem::exists(std::string(FURROW_CONTENT) + "/scenes/" + name + ".json")) {
            return content_.prepare(name, errors);
        }
        return fixtures_.prepare(name, errors);
    }
    bool build(furrow::PreparedScene& prepared, furrow::Scene& scene,
               std::vector<std::string>& errors) const override {
        return content_.build(prepared, scene, errors);
    }

  private:
    furrow::SceneFileSource content_{FURROW_CONTENT};
    furrow::SceneFileSource fixtures_{kFlowFixtures};
};

struct FlowTestWorld {
    furrow::World w;
    furrow::FakeAdNetwork* ads = nullptr;
    furrow::FakeVideoAdNetwork* video = nullptr;
    furrow::FakeAnalytics* analytics = nullptr;
    furrow::RecordingDevice* device = nullptr;
    furrow::InputState* input = nullptr;
    furrow::DrivingKit* kit = nullptr;
    float frameSeconds = 0.02f;

    FlowTestWorld() {
        w.log().setEcho(std::getenv("PLAY_ECHO") != nullptr);
        w.setStore(std::make_unique<furrow::MemoryStore>());
        furrow::registerUiAssets(w);
        furrow::registerAudioAssets(w);
        w.removeSystem(furrow::installRenderer(w, nullptr)); // asset names only
        furrow::AudioSystem::of(w).setOutput(std::make_unique<furrow::NullAudioOutput>());
        input = &furrow::InputState::install(w);
        furrow::PhysicsWorld::install(w);
        kit = &furrow::DrivingKit::install(w);
        furrow::installMotion(w);
        auto fakes = furrow::testsupport::installFakeServices(w);
        ads = fakes.ads;
        video = fakes.video;
        analytics = fakes.analytics;
        device = fakes.device;
        w.setSceneSource(std::make_shared<FlowScenes>());
    }

    furrow::IntStore& prefs() { return w.store(); }

    // Loads a scene at once and runs until its objects have started.
    void load(const std::string& scene) {
        ASSERT_TRUE(w.loadScene(scene)) << scene;
        w.frame(frameSeconds);
        ASSERT_EQ(w.activeSceneName(), scene);
        w.frame(frameSeconds);
    }
    void run(float seconds) { w.step(static_cast<int>(seconds / frameSeconds + 0.5f), frameSeconds); }
    // Runs frames for at most `seconds` until the active scene is `scene`. A background load ends
    // when its thread is done, in real time, so after those frames it waits with empty frames (up
    // to a real-time limit) for a load under way. True when it got there.
    bool runUntilScene(const std::string& scene, float seconds) {
        for (float t = 0; t < seconds && w.activeSceneName() != scene; t += frameSeconds) {
            w.frame(frameSeconds);
        }
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (w.activeSceneName() != scene && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            w.frame(0);
        }
        return w.activeSceneName() == scene;
    }

    furrow::Object& at(const std::string& path) {
        furrow::Object* o = w.activeScene().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    bool click(const std::string& path) { return furrow::EventSystem::of(w).click(at(path)); }
    std::string text(const std::string& path) { return at(path).getComponent<furrow::Text>()->text; }
    std::string sprite(const std::string& path) {
        return at(path).getComponent<furrow::Image>()->sprite.name;
    }
    bool interactable(const std::string& path) {
        return at(path).getComponent<furrow::Button>()->isInteractable();
    }
    const std::vector<std::string>& events() const { return analytics->events; }
    // One press of the back key (Escape), read by the next frame.
    void pressBack() {
        input->hold("pause");
        w.frame(frameSeconds);
        input->release("pause");
        w.frame(frameSeconds);
    }
    std::vector<std::string> logLines() { return w.log().takeNew(); }
    // The log lines up to the first that holds `text`, running empty frames (real time, for a
    // background load) until it comes or a limit passes.
    std::vector<std::string> linesUntil(const std::string& text) {
        std::vector<std::string> lines;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limit) {
            w.frame(0);
            for (auto& line : logLines()) {
                lines.push_back(line);
                if (line.find(text) != std::string::npos) {
                    return lines;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return lines;
    }
};

} // namespace furrowdale::flowtest
