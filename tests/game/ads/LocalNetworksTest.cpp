// The ad manager on the offline networks, as the game runs it: what the player would see.
#include "AdsTestSupport.h"

#include "engine/sdk/LocalAdScreen.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrowdale;
using namespace furrowdale::adstest;

namespace {

struct LocalWorld {
    // Declared before the world so that it is destroyed after it: the local SDK is given this
    // directory's path.
    testsupport::TempDir dir{"furrow-ads-game"};
    World w;
    SdkServices* sdk = nullptr;
    RecordingDevice* device = nullptr;

    LocalWorld() {
        w.log().setEcho(false);
        Config c = testConfig();
        // The waits in the tests depend on these two values: start() runs 2 seconds to get past
        // the 1 second load, and a 3 second video is over after a further 3.1 seconds.
        c.localAds.loadDelaySeconds = 1;
        c.localAds.videoSeconds = 3;
        w.install<Config>(c);
        sdk = &installLocalSdk(w, dir.path());
        device = static_cast<RecordingDevice*>(&installDevice(w, std::make_unique<RecordingDevice>()));
        AdsManager::classState(w).rewardRoutes = testRoutes();
    }
    LocalAdScreen& screen() { return *sdk->adScreen(); }
    void run(float seconds) {
        // Stepped like AdsWorld::run, so run(0.1f) is five frames.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) {
            w.frame(0.02f);
        }
    }
    AdsManager& start() {
        w.startEmptyScene("startup");
        auto* m = w.activeScene().createObject("AdsManager").addComponent<AdsManager>();
        run(2); // everything loaded
        return *m;
    }
};

} // namespace

TEST(AdsOnLocalNetworks, BannersAppearOnlyWhenAScreenShowsThem) {
    LocalWorld f;
    AdsManager& m = f.start();
    EXPECT_TRUE(f.screen().visibleBanners().empty()); // created and hidden
    m.OnShowBannerTop();
    m.OnShowBannerRectanagleLeft();
    auto shown = f.screen().visibleBanners();
    ASSERT_EQ(shown.size(), 2u);
    // The list does not follow the order of the show calls: the rectangle was shown second but
    // comes first.
    EXPECT_EQ(shown[0].position, AdPosition::BottomLeft);
    EXPECT_EQ(shown[0].size, AdSize::MediumRectangle);
    EXPECT_EQ(shown[1].position, AdPosition::Top);
    m.DelaysAdInitilize(); // new hidden banners replace them
    EXPECT_TRUE(f.screen().visibleBanners().empty());
}

TEST(AdsOnLocalNetworks, LevelStartShowsSlotOneThenSlotThree) {
    LocalWorld f;
    AdsManager& m = f.start();
    m.Onloadinggame();
    m.OnHomeButton();
    f.run(0.1f);
    ASSERT_TRUE(f.screen().fullScreen());
    EXPECT_EQ(f.screen().fullScreen()->source, "unit-A");
    // The second request waits behind the first instead of replacing it, and takes the screen once
    // the first is closed.
    EXPECT_EQ(f.screen().fullScreen()->waiting, 1u);
    f.run(5);
    EXPECT_TRUE(f.screen().close());
    f.run(0.1f);
    EXPECT_EQ(f.screen().fullScreen()->source, "unit-B");
}

TEST(AdsOnLocalNetworks, WatchedVideoPaysTheMainMenu) {
    LocalWorld f;
    AdsManager& m = f.start();
    // The manager was created in the startup scene and is used again below, so it has to survive
    // this scene change.
    f.w.startEmptyScene("MainMenu");
    f.w.activeScene().createObject("Menu").addComponent<AdsTestMenuReceiver>();
    m.ShowPrimaryRewardedBackWithSecondary(); // no primary video was requested: the video network plays
    f.run(0.1f);
    ASSERT_TRUE(f.screen().fullScreen());
    EXPECT_EQ(f.screen().fullScreen()->source, "rewardedVideo");
    // Nothing is paid while the video plays: the count is 0 after 0.1 seconds and 1 after 3.2,
    // just past the video's 3 seconds.
    EXPECT_EQ(f.w.classState<Payments>().count["menu"], 0);
    f.run(3.1f);
    EXPECT_FALSE(f.screen().fullScreen());
    EXPECT_EQ(f.w.classState<Payments>().count["menu"], 1);

    // Straight away there is no video ready: the toast.
    m.ShowPrimaryRewardedBackWithSecondary();
    EXPECT_EQ(f.device->toasts, (std::vector<std::string>{"Sorry! No Video Avalible"}));
}
