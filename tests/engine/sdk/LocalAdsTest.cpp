// The offline ad networks, driven through a World so that events come as the game sees them:
// through the callback queue, inside a frame.
#include "engine/core/World.h"
#include "engine/sdk/Config.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "engine/sdk/LocalAdScreen.h"
#include "engine/sdk/LocalVideoAdNetwork.h"
#include "engine/sdk/SdkServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace furrow;

namespace {

// Loads end after half a second.
LocalAdSettings quick() {
    LocalAdSettings s;
    s.loadDelaySeconds = 0.5f;
    return s;
}

// A world with the offline ad services installed, plus a log of ad events in the order they
// arrive. dir is declared before the world and so is destroyed after it, which keeps the folder in
// place for as long as the world exists.
struct LocalAds {
    testsupport::TempDir dir{"furrow-ads"};
    World w;
    SdkServices* sdk = nullptr;
    std::vector<std::string> events;

    explicit LocalAds(LocalAdSettings settings = quick()) {
        w.log().setEcho(false);
        Config c;
        c.localAds = settings;
        // installLocalSdk() is given only the world and a folder, so the ad settings have to
        // travel through the world. Install them before that call.
        w.install<Config>(c);
        sdk = &installLocalSdk(w, dir.path());
    }
    AdNetwork& ads() { return *sdk->ads(); }
    VideoAdNetwork& video() { return *sdk->videoAds(); }
    LocalAdScreen& screen() { return *sdk->adScreen(); }
    // Advances in whole frames. The small margin stops rounding in the summed time from adding a
    // frame: run(0.5f) makes 10 frames of 0.05, not 11.
    void run(float seconds, float frame = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += frame) {
            w.frame(frame);
        }
    }
    // Puts all events of an ad into one list, with a name in front, so a test can check their
    // order across ads. The callbacks keep a pointer to this fixture, which must outlive any event
    // the ad can still send.
    void listen(AdEvents& ad, const std::string& name) {
        ad.loaded.subscribe([this, name] { events.push_back(name + " loaded"); });
        ad.failedToLoad.subscribe(
            [this, name](const std::string& m) { events.push_back(name + " failed: " + m); });
        ad.opened.subscribe([this, name] { events.push_back(name + " opened"); });
        ad.closed.subscribe([this, name] { events.push_back(name + " closed"); });
        ad.leftApplication.subscribe([this, name] { events.push_back(name + " left"); });
    }
};

LocalAdSettings fill(float rate, std::uint32_t seed = 1) {
    LocalAdSettings s = quick();
    s.fillRate = rate;
    s.seed = seed;
    return s;
}

} // namespace

TEST(LocalAds, LoadEndsAfterTheDelayInsideAFrame) {
    LocalAds f;
    auto ad = f.ads().createInterstitial("unit-a");
    f.listen(*ad, "i");
    ad->load({});
    // Nine frames reach 0.45 seconds, just short of the delay of 0.5. The two frames of the next
    // run() cross it.
    f.run(0.45f);
    EXPECT_TRUE(f.events.empty());
    EXPECT_FALSE(ad->isLoaded());
    f.run(0.1f);
    EXPECT_EQ(f.events, (std::vector<std::string>{"i loaded"}));
    EXPECT_TRUE(ad->isLoaded());
}

TEST(LocalAds, NoFillAndSwitchedOffFail) {
    LocalAds none(fill(0));
    auto a = none.ads().createInterstitial("u");
    none.listen(*a, "i");
    a->load({});
    none.run(1);
    EXPECT_EQ(none.events, (std::vector<std::string>{"i failed: No fill"}));

    LocalAdSettings off = quick();
    off.enabled = false;
    LocalAds quiet(off);
    auto b = quiet.ads().createBanner("u", AdSize::Banner, AdPosition::Top);
    quiet.listen(*b, "b");
    b->load({});
    quiet.ads().rewardedVideo().load({}, "r");
    // Subscribing after load() still catches the failure, because it is reported during a later
    // frame and not inside load().
    quiet.listen(quiet.ads().rewardedVideo(), "v");
    quiet.video().initialize("g", false);
    // After a full minute there is still just one failure for each load, and the video network has
    // not become ready.
    quiet.run(60);
    EXPECT_EQ(quiet.events,
              (std::vector<std::string>{"b failed: Ads are switched off", "v failed: Ads are switched off"}));
    EXPECT_TRUE(quiet.screen().visibleBanners().empty());
    EXPECT_FALSE(quiet.video().isReady());
}

TEST(LocalAds, FillDrawsRepeatForASeedAndDifferAcrossSeeds) {
    // Gives one character per ad in creation order, '1' for filled and '0' for not. Each call
    // builds its own world, so the seed is the only thing that differs between calls.
    auto outcomes = [](std::uint32_t seed) {
        LocalAds f(fill(0.5f, seed));
        std::vector<std::shared_ptr<Interstitial>> ads;
        for (int i = 0; i < 32; ++i) {
            ads.push_back(f.ads().createInterstitial("u"));
            ads.back()->load({});
        }
        // One second is twice the load delay, so every draw has been decided by the time the
        // results are read.
        f.run(1);
        std::string out;
        for (auto& a : ads) {
            out += a->isLoaded() ? '1' : '0';
        }
        return out;
    };
    std::string first = outcomes(7);
    EXPECT_EQ(first, outcomes(7));
    EXPECT_NE(first, outcomes(8));
    // Both results must occur, otherwise a constant answer would also pass the repeat check above.
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
}

TEST(LocalAds, InterstitialCountsDownThenCloses) {
    LocalAds f;
    f.w.time().setTimeScale(0); // a paused game does not stop the ad
    auto ad = f.ads().createInterstitial("unit-a");
    f.listen(*ad, "i");
    ad->load({});
    f.run(0.5f);
    ad->show();
    // The ad is used up as soon as show() returns, while the screen is checked only after further
    // frames.
    EXPECT_FALSE(ad->isLoaded());
    f.run(0.1f);
    auto view = f.screen().fullScreen();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->kind, FullScreenKind::Interstitial);
    EXPECT_EQ(view->source, "unit-a");
    EXPECT_FALSE(view->canClose);
    // close() refuses with false until the countdown is over. A click is accepted meanwhile and is
    // logged as "left" without closing the ad.
    EXPECT_FALSE(f.screen().close());
    EXPECT_TRUE(f.screen().click());
    f.run(5);
    EXPECT_TRUE(f.screen().fullScreen()->canClose);
    EXPECT_TRUE(f.screen().close());
    // One more frame is needed for the closed event to come through the queue.
    f.run(0.05f);
    EXPECT_FALSE(f.screen().fullScreen());
    EXPECT_EQ(f.events, (std::vector<std::string>{"i loaded", "i opened", "i left", "i closed"}));
    ad->show(); // shown ads stay shown until loaded again
    f.run(0.2f);
    EXPECT_FALSE(f.screen().fullScreen());
}

TEST(LocalAds, FullScreenAdsTakeTurns) {
    LocalAds f;
    auto one = f.ads().createInterstitial("one");
    auto two = f.ads().createInterstitial("two");
    one->load({});
    two->load({});
    f.run(0.5f);
    one->show();
    two->show();
    f.run(0.1f);
    EXPECT_EQ(f.screen().fullScreen()->source, "one");
    // The second ad waits behind the first. Once the first is closed it comes up by itself, with
    // no further show().
    EXPECT_EQ(f.screen().fullScreen()->waiting, 1u);
    f.run(5);
    f.screen().close();
    f.run(0.1f);
    EXPECT_EQ(f.screen().fullScreen()->source, "two");
}

TEST(LocalAds, VideoWatchedToTheEndRewardsThenCloses) {
    LocalAdSettings s = quick();
    s.videoSeconds = 2;
    s.rewardAmount = 2.5;
    s.rewardType = "coins";
    LocalAds f(s);
    RewardedVideo& v = f.ads().rewardedVideo();
    f.listen(v, "v");
    v.started.subscribe([&] { f.events.push_back("v started"); });
    v.rewarded.subscribe([&](const Reward& r) {
        // to_string() prints 2.5 as "2.500000", and the first three characters give "2.5".
        f.events.push_back("v rewarded " + std::to_string(r.amount).substr(0, 3) + " " + r.type);
    });
    v.load({}, "unit-r");
    f.run(0.5f);
    v.show();
    f.run(0.1f);
    EXPECT_TRUE(f.screen().fullScreen()->canSkip);
    EXPECT_EQ(f.screen().fullScreen()->kind, FullScreenKind::Video);
    // With the 0.1 seconds before it, this makes 2.1 seconds, just past the video's length of 2.
    f.run(2);
    EXPECT_FALSE(f.screen().fullScreen());
    EXPECT_EQ(f.events, (std::vector<std::string>{"v loaded", "v opened", "v started", "v rewarded 2.5 coins",
                                                  "v closed"}));
    EXPECT_FALSE(v.isLoaded());

    // The second round skips the video after half a second. The same subscriptions still serve,
    // and "rewarded" must be missing from the list. Running on for 3 seconds goes past the full
    // length, so a late reward would show up.
    f.events.clear();
    v.load({}, "unit-r");
    f.run(0.5f);
    v.show();
    f.run(0.5f);
    EXPECT_TRUE(f.screen().skip());
    f.run(3);
    EXPECT_EQ(f.events, (std::vector<std::string>{"v loaded", "v opened", "v started", "v closed"}));
}

TEST(LocalAds, BannersShowOnceLoadedUntilHiddenOrGone) {
    LocalAds f;
    auto top = f.ads().createBanner("t", AdSize::Banner, AdPosition::Top);
    auto rect = f.ads().createBanner("r", AdSize::MediumRectangle, AdPosition::BottomLeft);
    f.listen(*top, "top");
    top->load({});
    rect->load({});
    // load() alone shows nothing. The banners appear once the load delay has passed, without a
    // call to show().
    EXPECT_TRUE(f.screen().visibleBanners().empty());
    f.run(0.5f);
    ASSERT_EQ(f.screen().visibleBanners().size(), 2u);
    EXPECT_EQ(f.screen().visibleBanners()[1].size, AdSize::MediumRectangle);
    // Hiding and showing act at once, with no frame between the call and the check. A hidden
    // banner takes no clicks.
    top->hide();
    ASSERT_EQ(f.screen().visibleBanners().size(), 1u);
    EXPECT_EQ(f.screen().visibleBanners()[0].position, AdPosition::BottomLeft);
    EXPECT_FALSE(f.screen().clickBanner(AdPosition::Top));
    top->show();
    EXPECT_TRUE(f.screen().clickBanner(AdPosition::Top));
    f.run(0.05f);
    EXPECT_EQ(f.events, (std::vector<std::string>{"top loaded", "top opened", "top left", "top closed"}));
    top->destroy();
    top->show();
    rect.reset(); // its owner let go of it
    EXPECT_TRUE(f.screen().visibleBanners().empty());
    // After destroy(), neither show() nor load() has an effect, so the event count stays at the
    // four from before.
    top->load({});
    f.run(1);
    EXPECT_EQ(f.events.size(), 4u);
}

TEST(LocalAds, VideoNetworkReportsEachResult) {
    LocalAdSettings s = quick();
    s.videoSeconds = 1;
    LocalAds f(s);
    std::vector<ShowResult> results;
    auto record = [&](ShowResult r) {
        results.push_back(r);
    };
    EXPECT_FALSE(f.video().isReady());
    // Showing before initialize() has nothing to play, and this call accounts for the Failed at
    // the head of the results.
    f.video().show("rewardedVideo", record);
    f.video().initialize("game-7", false);
    f.run(0.5f);
    EXPECT_TRUE(f.video().isReady());
    EXPECT_TRUE(f.video().isReady("backupvideo"));

    f.video().show("rewardedVideo", record);
    // Starting a video uses up the loaded one. The network then fetches the next without being
    // asked, so the test only lets time pass.
    EXPECT_FALSE(f.video().isReady());
    f.run(1.2f);
    EXPECT_EQ(f.screen().fullScreen(), std::nullopt);
    f.run(0.5f); // loads the next one
    f.video().show("backupvideo", record);
    f.run(0.2f);
    EXPECT_EQ(f.screen().fullScreen()->source, "backupvideo");
    f.screen().skip();
    f.run(0.1f);
    EXPECT_EQ(results,
              (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Finished, ShowResult::Skipped}));
}

TEST(LocalAds, VideoNetworkTriesAgainAfterNoFill) {
    // Find a seed whose first draw does not fill, then see the retry fill.
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        // At a fill rate of 0.3 most first draws fail, so a suitable seed turns up early. Seeds
        // that fill at once are passed over.
        LocalAdSettings s = fill(0.3f, seed);
        s.retrySeconds = 2;
        LocalAds f(s);
        f.video().initialize("g", true);
        f.run(0.5f);
        if (f.video().isReady()) {
            continue;
        }
        int frames = 0;
        // The limit of 4000 frames is 200 seconds, many times the retry delay, because a retry can
        // miss as well. It also keeps the loop from running forever.
        while (!f.video().isReady() && frames < 4000) {
            f.w.frame(0.05f);
            ++frames;
        }
        EXPECT_TRUE(f.video().isReady());
        // Two seconds at 0.05 per frame is 40 frames, and one is allowed for rounding.
        EXPECT_GE(frames, 39); // not before the retry delay
        return;
    }
    FAIL() << "every seed filled at once";
}
