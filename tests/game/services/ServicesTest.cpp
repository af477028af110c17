/*
 * Checks the push and analytics start-up components, the event names and the device bridge
 * functions in a small world with a fixed configuration. The tests put a local, fake or recording
 * implementation behind the shared services, then place a component or call a function and advance
 * time in short frames. Results are read back from the service itself, from the world's log or
 * from the message kept for that world. The service has to be set before the frames that start the
 * component, since the component finds it through the world.
 */
#include "engine/core/World.h"
#include "engine/device/RecordingDevice.h"
#include "engine/sdk/Config.h"
#include "engine/sdk/FakeAnalytics.h"
#include "engine/sdk/LocalAnalytics.h"
#include "engine/sdk/LocalPushService.h"
#include "engine/sdk/SdkServices.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AnalyticsInitializationProcess.h"
#include "game/services/DeviceBridges.h"
#include "game/services/PushInitializationProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrowdale;

namespace {

// The world owns the services, so sdk stays good as long as this object does. Tests replace single
// services through it before they run any frames.
struct ServicesWorld {
    World w;
    SdkServices* sdk = nullptr;

    ServicesWorld() {
        w.log().setEcho(false);
        // Only the store and privacy pages get an address. The developer page stays empty, and the
        // device test depends on that to see a page refused.
        Config c;
        c.push.appId = "push-1";
        c.pages.store = "https://store.example.com/apps/furrowdale";
        c.pages.privacy = "https://www.example.com/privacy";
        // The configuration goes in before the services and the scene, so both can read it from
        // the start.
        w.install<Config>(c);
        sdk = &SdkServices::install(w);
        w.startEmptyScene("startup");
    }
    // Creates an object named after the registered type and adds the component to it, so T has to
    // be known to the TypeRegistry. The object belongs to the active scene and ends with it.
    template <class T>
    T& place() {
        return *w.activeScene()
                    .createObject(TypeRegistry::instance().of<T>().name)
                    .template addComponent<T>();
    }
    // The small margin absorbs float rounding in the sum: run(0.1f) is meant to be five frames of
    // 0.02, and without it a sum just under 0.1 would add a sixth.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) {
            w.frame(0.02f);
        }
    }
    // Matches a whole line exactly, and only among the lines that recent() still returns. The cast
    // is needed to reach the log from a const method; the lookup only reads.
    bool logged(const std::string& line) const {
        auto lines = const_cast<World&>(w).log().recent();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

} // namespace

TEST(PushInitializationProcess, ExtraMessageFollowsWhatTheNotificationCarries) {
    struct Case {
        std::optional<std::string> button;
        nlohmann::json data;
        std::string extraMessage;
    };
    // A button or data is enough to choose the "Pressed" wording; the notification text is used
    // only when both are missing. Data without a button leaves nothing after the colon.
    const Case cases[] = {
        {std::nullopt, nullptr, "Notification opened with text: Harvest time"},
        {std::string("collect"), nullptr, "Pressed ButtonId: collect"},
        {std::nullopt, nlohmann::json{{"level", 5}}, "Pressed ButtonId: "},
        {std::string("collect"), nlohmann::json::object(), "Pressed ButtonId: collect"},
    };
    for (const auto& c : cases) {
        // The message is kept per world, so a new world for each case starts from the empty
        // string.
        World w;
        w.log().setEcho(false);
        EXPECT_EQ(PushInitializationProcess::extraMessage(w), "");
        PushInitializationProcess::HandleNotificationOpened(w, {"Harvest time", c.button, c.data});
        EXPECT_EQ(PushInitializationProcess::extraMessage(w), c.extraMessage);
        EXPECT_EQ(w.log().recent().back(), "GameControllerExample:HandleNotificationOpened: Harvest time");
    }
}

TEST(PushInitializationProcess, StartsThePushServiceAfterTwoSecondsAndGetsWaitingNotifications) {
    ServicesWorld f;
    auto& push = f.sdk->setPush(std::make_unique<LocalPushService>(f.sdk->callbacks()));
    // Opened before the service is initialized, so this notification has to wait until the
    // component has set up its handler.
    push.simulateOpened({"Your crops are ready", std::string("open"), nullptr});
    f.place<PushInitializationProcess>();
    // 1.9 s and then 0.2 s put the 2 s delay between the two checks.
    f.run(1.9f);
    EXPECT_FALSE(push.initialized());
    EXPECT_FALSE(f.logged("OnPushInit"));
    f.run(0.2f);
    EXPECT_TRUE(f.logged("OnPushInit"));
    EXPECT_TRUE(push.initialized());
    EXPECT_EQ(push.appId(), "push-1");
    EXPECT_EQ(push.inFocusDisplay(), InFocusDisplay::Notification);
    // The waiting notification arrives in a later frame than the initialization, so a few more
    // frames run before the message is read.
    f.run(0.1f);
    EXPECT_EQ(PushInitializationProcess::extraMessage(f.w), "Pressed ButtonId: open");

    // The handler belongs to the class: it keeps working after the object's scene has ended.
    f.w.startEmptyScene("MainMenu");
    push.simulateOpened({"Come back", std::nullopt, nullptr});
    f.run(0.1f);
    EXPECT_EQ(PushInitializationProcess::extraMessage(f.w), "Notification opened with text: Come back");
}

TEST(AnalyticsInitializationProcess, ChecksAfterOneSecondAndLogsAnUnavailableStatus) {
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::Missing}) {
        ServicesWorld f;
        auto& analytics = f.sdk->setAnalytics(std::make_unique<FakeAnalytics>(f.sdk->callbacks()));
        analytics.status = status;
        f.place<AnalyticsInitializationProcess>();
        // The 1 s delay falls between this run and the next, at 0.9 s and 1.1 s.
        f.run(0.9f);
        EXPECT_EQ(analytics.checks, 0);
        f.run(0.2f);
        EXPECT_EQ(analytics.checks, 1);
        // The status comes back through the callbacks, so it gets some frames to arrive before the
        // log is searched.
        f.run(0.1f);
        // One check serves both rounds: the line must be there for Missing and must not be there
        // for Available.
        EXPECT_EQ(f.logged("Could not resolve all analytics dependencies: missing"),
                  status == DependencyStatus::Missing);
        // Three more seconds would reveal a check that repeats every second.
        f.run(3);
        EXPECT_EQ(analytics.checks, 1); // once per appearance of its object
    }
}

TEST(Analytics, GameEventsReachTheTableAndTheCounts) {
    testsupport::TempDir dir;
    {
        ServicesWorld f;
        f.sdk->setAnalytics(std::make_unique<LocalAnalytics>(dir.path(), f.sdk->callbacks(), f.w.log()));
        logAnalyticsEvent(f.w, events::levelNumberClicked("7"));
        logAnalyticsEvent(f.w, events::levelStart(12));
        logAnalyticsEvent(f.w, events::kShopVisit);
        logAnalyticsEvent(f.w, events::levelStart(12));
        // The list for this run keeps repeats and order, so the second start of level 12 appears
        // again.
        EXPECT_EQ(f.sdk->analytics()->eventsThisRun(),
                  (std::vector<std::string>{"B_002_LevelNumberClicked7", "D_004_LevelNumber12Start",
                                            "A_001_ShopVisit", "D_004_LevelNumber12Start"}));
    }
    // The world and its analytics have ended by now, so these counts come from what was left in
    // the directory. Repeats are added up, and the events stand in the order they first came, not
    // by name.
    EXPECT_EQ(eventCounts(dir.path()), (std::vector<std::pair<std::string, int>>{
                                           {"B_002_LevelNumberClicked7", 1},
                                           {"D_004_LevelNumber12Start", 2},
                                           {"A_001_ShopVisit", 1},
                                       }));
}

TEST(Analytics, EventNames) {
    EXPECT_EQ(events::levelStart(12), "D_004_LevelNumber12Start");
    EXPECT_EQ(events::levelComplete(5), "D_004_LevelNumber5Complete");
    // Here the word comes before the number, unlike in the start and complete events.
    EXPECT_EQ(events::levelFail(50), "D_004_FailLevelNumber50");
    EXPECT_EQ(events::tractorPurchased(3), "C_003_TractorNumber3Purchased");
    // The index 8 comes out as 2, an offset of six, while a tractor's number is used as passed.
    EXPECT_EQ(events::dronePurchased(8), "C_003_DroneNumber2Purchased"); // the third drone
    EXPECT_EQ(events::levelNumberClicked("7"), "B_002_LevelNumberClicked7");
    EXPECT_STREQ(events::kRewardVideo, "A_001_RewardVideo");
    EXPECT_STREQ(events::kSetting, "A_001_Setting");
    EXPECT_STREQ(events::kRateUs, "A_001_RateUs");
    EXPECT_STREQ(events::kExit, "A_001_Exit");
}

TEST(DeviceBridges, CallersUseTheConfiguredPagesAndTheInstalledDevice) {
    ServicesWorld f;
    showToast(f.w, "Reward has been Added"); // no device yet: only the log
    EXPECT_TRUE(f.logged("toast (no device): Reward has been Added"));

    // installDevice returns the device it was just given, so the cast back to the recording type
    // holds. The world keeps the device; this is only a reference.
    auto& device = static_cast<RecordingDevice&>(
        installDevice(f.w, std::make_unique<RecordingDevice>(Config::of(f.w).pageAddresses())));
    showToast(f.w, "Reward has been Added");
    shareText(f.w, "Furrowdale", pageAddress(f.w, GamePage::Store));
    EXPECT_TRUE(openGamePage(f.w, GamePage::Store));
    EXPECT_TRUE(openGamePage(f.w, GamePage::Privacy));
    EXPECT_FALSE(openGamePage(f.w, GamePage::Developer)); // not configured
    EXPECT_TRUE(f.logged("open page: no address configured for this page"));
    // The full list is compared, so it also shows what never reached the device: the toast sent
    // before it was installed and the page without an address.
    EXPECT_EQ(device.calls, (std::vector<std::string>{
                                "toast Reward has been Added",
                                "share Furrowdale | https://store.example.com/apps/furrowdale",
                                "open https://store.example.com/apps/furrowdale",
                                "open https://www.example.com/privacy",
                            }));
}
