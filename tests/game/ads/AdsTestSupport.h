/*
 * Builds a world with an ad manager on fake ad networks and a recording device, and counts the
 * rewards that reach a scene. A test places the manager, enters a scene, adds receivers, drives
 * the fakes through their pointers, then runs frames and reads the counts. Receivers and readers
 * share one Payments record held by the world, so counts add up across scene changes and start
 * from zero in a new world.
 */
#pragma once
// An ad manager on scriptable networks, and small receivers of rewards that stand in for the
// scenes' controllers.

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/device/RecordingDevice.h"
#include "engine/sdk/Config.h"
#include "engine/sdk/FakeAdNetwork.h"
#include "engine/sdk/FakeVideoAdNetwork.h"
#include "engine/sdk/SdkServices.h"
#include "game/ads/AdsManager.h"

#include <map>
#include <string>

namespace furrowdale::adstest {

// What the receivers were paid, by receiver type.
struct Payments {
    std::map<std::string, int> count;
};

class AdsTestMenuReceiver : public furrow::Behaviour {
  public:
    void FinishResultOfRewardMainMenu() { ++world().classState<Payments>().count["menu"]; }
};
class AdsTestSelectorReceiver : public furrow::Behaviour {
  public:
    void FinishResultOfRewardMainMenu() { ++world().classState<Payments>().count["selector"]; }
};
class AdsTestLevelReceiver : public furrow::Behaviour {
  public:
    void BackToGame() { ++world().classState<Payments>().count["level"]; }
};

inline std::vector<RewardRoute> testRoutes() {
    // These names are matched as text, so they must equal the ones registered with FURROW_TYPE and
    // t.op. The empty scene name stands for scenes the other routes don't name: scene "7" pays the
    // level receiver.
    return {{"MainMenu", "AdsTestMenuReceiver", "FinishResultOfRewardMainMenu"},
            {"CarSelection", "AdsTestSelectorReceiver", "FinishResultOfRewardMainMenu"},
            {"", "AdsTestLevelReceiver", "BackToGame"}};
}

inline furrow::Config testConfig() {
    furrow::Config c;
    c.primaryAds = {"app-1", "unit-top", "unit-bottom", "unit-rect", "unit-A", "unit-B", "unit-rewarded"};
    c.videoAds.gameId = "game-7";
    c.push.appId = "push-1";
    c.pages = {"https://store.example.com/apps/furrowdale", "https://store.example.com/dev",
               "https://www.example.com/privacy"};
    return c;
}

struct AdsWorld {
    furrow::World w;
    // Ownership passes to the SDK services and the world in the constructor; these pointers only
    // observe and must not outlive w.
    furrow::FakeAdNetwork* ads = nullptr;
    furrow::FakeVideoAdNetwork* video = nullptr;
    furrow::RecordingDevice* device = nullptr;

    AdsWorld() {
        w.log().setEcho(false);
        furrow::Config c = testConfig();
        w.install<furrow::Config>(c);
        auto& sdk = furrow::SdkServices::install(w);
        ads = &sdk.setAdNetwork(std::make_unique<furrow::FakeAdNetwork>(sdk.callbacks()));
        video = &sdk.setVideoAdNetwork(std::make_unique<furrow::FakeVideoAdNetwork>(sdk.callbacks()));
        device = static_cast<furrow::RecordingDevice*>(
            &furrow::installDevice(w, std::make_unique<furrow::RecordingDevice>(c.pageAddresses())));
        // The default routes name the game's own controllers, so without this replacement the
        // receivers above would not be paid.
        AdsManager::classState(w).rewardRoutes = testRoutes();
    }

    // A new scene with an ad manager object in it, started and past its delayed set-up.
    AdsManager& place(const std::string& scene) {
        w.startEmptyScene(scene);
        auto* m = w.activeScene().createObject("AdsManager").addComponent<AdsManager>();
        run(0.5f);
        return *m;
    }
    void enterScene(const std::string& scene) { w.startEmptyScene(scene); }
    template <class T>
    T& addToScene(const std::string& name) {
        return *w.activeScene().createObject(name).addComponent<T>();
    }
    void run(float seconds) {
        // The small margin keeps float rounding from adding a frame: run(0.1f) steps t through 0
        // to 0.08 and stops after five frames, as 0.1 is not below 0.0999.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) {
            w.frame(0.02f);
        }
    }
    // Asking for a name that was never paid adds a zero entry, which leaves paidTotal unchanged.
    int paid(const std::string& who) { return w.classState<Payments>().count[who]; }
    int paidTotal() {
        int n = 0;
        for (auto& [k, v] : w.classState<Payments>().count) {
            n += v;
        }
        return n;
    }
    // Log lines written since the last call.
    std::vector<std::string> newLog() { return w.log().takeNew(); }
};

} // namespace furrowdale::adstest
