/*
 * Checks that the reward for a watched video reaches the receiver routed for the active scene, and
 * that it is paid once or not at all. A typical test places an ad manager in a startup scene,
 * enters the scene under test, adds receivers, marks a fake network ready, asks for a video and
 * reports its result. Payments are read after at least one more frame. The manager placed at the
 * start has to live through the scene change for this to work.
 */
#include "AdsTestSupport.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrowdale;
using namespace furrowdale::adstest;

namespace {

// Puts one receiver of each kind into the active scene.
void addReceivers(AdsWorld& f) {
    // With all three kinds present, a wrongly chosen route shows up as a payment under another
    // name instead of passing as no payment.
    f.addToScene<AdsTestMenuReceiver>("MenuController");
    f.addToScene<AdsTestSelectorReceiver>("Selector");
    f.addToScene<AdsTestLevelReceiver>("GameLogic");
}

enum class Network { Primary, Secondary };

// Offers a video the way every offer does and watches it to the end.
void watchVideo(AdsWorld& f, AdsManager& m, Network network) {
    if (network == Network::Primary) {
        f.ads->video().ready = true;
        m.ShowPrimaryRewardedBackWithSecondary();
        // A failed ASSERT leaves only this helper, and the caller goes on. The count runs from the
        // start of the world, so use the helper once per AdsWorld.
        ASSERT_EQ(f.ads->video().shows, 1);
        f.ads->video().watch({1, "coins"});
    } else {
        // The primary network is left not ready, so the same call falls back to the video network.
        f.video->ready = true;
        m.ShowPrimaryRewardedBackWithSecondary();
        ASSERT_EQ(f.video->shown.size(), 1u);
        EXPECT_EQ(f.video->shown[0].placement, "rewardedVideo");
        f.video->reportResult(ShowResult::Finished);
    }
    // Gives the reported result a frame to reach the receiver before the caller reads the
    // payments.
    f.w.frame(0.02f);
}

} // namespace

TEST(RewardDispatch, TheActiveScenesReceiverIsPaidOnEitherNetwork) {
    struct Case {
        std::string scene;
        bool receivers;
        std::string paid; // empty: nobody
    };
    const Case cases[] = {
        {"MainMenu", true, "menu"},     {"CarSelection", true, "selector"}, {"7", true, "level"},
        {"LevelSelect", true, "level"}, // any other scene goes to the level controller
        {"mainmenu", true, "level"},    // names compare exactly
        {"LevelSelect", false, ""},     // no receiver, no effect
    };
    for (Network network : {Network::Primary, Network::Secondary}) {
        for (const auto& c : cases) {
            // A new world for each case keeps payments and shown videos from carrying over into
            // the next.
            AdsWorld f;
            AdsManager& m = f.place("startup");
            f.enterScene(c.scene);
            if (c.receivers) {
                addReceivers(f);
            }
            watchVideo(f, m, network);
            std::string where = c.scene + (network == Network::Primary ? " (primary)" : " (secondary)");
            // The total is checked beside the named count: for "MainMenu" both must be 1, which
            // rules out a second receiver being paid as well.
            EXPECT_EQ(f.paidTotal(), c.paid.empty() ? 0 : 1) << where;
            if (!c.paid.empty()) {
                EXPECT_EQ(f.paid(c.paid), 1) << where;
            }
        }
    }
}

TEST(RewardDispatch, ReceiverIsFoundWhenTheRewardComesNotWhenTheVideoStarts) {
    AdsWorld f;
    AdsManager& m = f.place("startup");
    f.enterScene("MainMenu");
    addReceivers(f);
    f.video->ready = true;
    m.ShowPrimaryRewardedBackWithSecondary();
    // The scene changes while the video is still showing. A route fixed at the start would look
    // for the menu receiver; one chosen at the reward finds the selector.
    f.enterScene("CarSelection");
    f.addToScene<AdsTestSelectorReceiver>("Selector");
    Object& inactive = f.w.activeScene().createObject("Hidden");
    inactive.addComponent<AdsTestMenuReceiver>();
    // An inactive menu receiver in the new scene must stay unpaid, which the total of 1 below
    // confirms.
    inactive.setActive(false);
    f.video->reportResult(ShowResult::Finished);
    f.w.frame(0.02f);
    EXPECT_EQ(f.paid("selector"), 1);
    EXPECT_EQ(f.paidTotal(), 1);
}

TEST(RewardDispatch, SkippedAndFailedPayNothingAndTheOfferCanBeMadeAgain) {
    for (ShowResult result : {ShowResult::Skipped, ShowResult::Failed}) {
        AdsWorld f;
        AdsManager& m = f.place("startup");
        f.enterScene("MainMenu");
        addReceivers(f);
        f.video->ready = true;
        m.ShowPrimaryRewardedBackWithSecondary();
        f.video->reportResult(result);
        f.w.frame(0.02f);
        EXPECT_EQ(f.paidTotal(), 0) << showResultName(result);
        m.ShowPrimaryRewardedBackWithSecondary();
        // One entry from the first offer and one from the second: the unpaid result did not block
        // the manager from showing again.
        EXPECT_EQ(f.video->shown.size(), 2u);
        EXPECT_TRUE(f.device->toasts.empty());
    }
    // A primary video left early pays nothing either.
    AdsWorld f;
    AdsManager& m = f.place("startup");
    f.enterScene("MainMenu");
    addReceivers(f);
    f.ads->video().ready = true;
    m.ShowPrimaryRewardedBackWithSecondary();
    f.ads->video().skip();
    f.w.frame(0.02f);
    EXPECT_EQ(f.paidTotal(), 0);
}

TEST(RewardDispatch, NothingReadyGivesTheToast) {
    AdsWorld f;
    AdsManager& m = f.place("startup");
    f.enterScene("CarSelection");
    addReceivers(f);
    m.ShowPrimaryRewardedBackWithSecondary();
    EXPECT_EQ(f.device->toasts, (std::vector<std::string>{"Sorry! No Video Avalible"}));
    EXPECT_TRUE(f.video->shown.empty());
    EXPECT_EQ(f.ads->video().shows, 0);
    // Five more frames, so that a payment arriving late would still be caught.
    f.run(0.1f);
    EXPECT_EQ(f.paidTotal(), 0);
}

TEST(RewardDispatch, PrimaryIsTestedAgainBeforeItShows) {
    AdsWorld f;
    AdsManager& m = f.place("startup");
    // Drops the lines written during set-up, as the next check compares the whole log and not just
    // one line.
    f.newLog();
    // Called directly, this method has no fallback: it logs that no video is ready and shows
    // nothing.
    m.OnShowPrimaryRewardBasedVideo();
    EXPECT_EQ(f.newLog(), (std::vector<std::string>{"Reward based video ad is not ready yet"}));
    EXPECT_EQ(f.ads->video().shows, 0);

    // Loaded primary wins over a ready secondary.
    f.ads->video().ready = true;
    f.video->ready = true;
    m.ShowPrimaryRewardedBackWithSecondary();
    EXPECT_EQ(f.ads->video().shows, 1);
    EXPECT_TRUE(f.video->shown.empty());
    EXPECT_EQ(f.ads->video().loads, 0); // no new request follows a shown video
}

TEST(RewardDispatch, BackUpPlacementPaysWhereItIsWatched) {
    struct Case {
        std::string scene;
        const char* moment;
        std::string paid;
    };
    const Case cases[] = {
        {"MainMenu", "Onlevelquit", "menu"}, // the quit dialog's back-up video adds the coins
        {"4", "Onlevelpause", "level"},      // a pause's back-up video continues the level
    };
    for (const auto& c : cases) {
        AdsWorld f;
        AdsManager& m = f.place("startup");
        f.enterScene(c.scene);
        addReceivers(f);
        f.video->ready = true; // slot 1 is not loaded
        // The method is looked up by its registered name so that the table can hold it as text.
        // The result is used without a null check, so a new case must name a registered operation.
        m.type().findOperation(c.moment)->call(m, Arg{});
        ASSERT_EQ(f.video->shown.size(), 1u) << c.moment;
        // A different placement from the rewarded offer, yet its reward takes the same routes:
        // "MainMenu" pays the menu, and "4" falls to the level receiver.
        EXPECT_EQ(f.video->shown[0].placement, "backupvideo");
        f.video->reportResult(ShowResult::Finished);
        f.w.frame(0.02f);
        EXPECT_EQ(f.paid(c.paid), 1) << c.moment;
        EXPECT_EQ(f.paidTotal(), 1) << c.moment;
    }
}

TEST(RewardDispatch, RewardIsLoggedWithAmountAndType) {
    AdsWorld f;
    AdsManager& m = f.place("startup");
    f.ads->video().ready = true;
    m.ShowPrimaryRewardedBackWithSecondary();
    f.newLog();
    // The amount is logged without padding zeros: 2.5 stays "2.5", and 1 below becomes "1".
    f.ads->video().watch({2.5, "coins"});
    f.w.frame(0.02f);
    auto log = f.newLog();
    EXPECT_NE(
        std::find(log.begin(), log.end(), "HandleRewardBasedVideoRewarded event received for 2.5 coins"),
        log.end());
    // The fake raises the reward event again without a new show, so this checks only the handler's
    // log line.
    f.ads->video().watch({1, "Reward"});
    f.w.frame(0.02f);
    log = f.newLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "HandleRewardBasedVideoRewarded event received for 1 Reward"),
              log.end());
}

TEST(RewardDispatch, TwoListeningAdManagersPayOnce) {
    AdsWorld f;
    f.place("startup");
    f.enterScene("MainMenu");
    // place() starts the scene anew, but the first manager lives on, so two managers now listen to
    // the same network.
    AdsManager& later = f.place("MainMenu"); // a second ad manager in the menu scene
    addReceivers(f);
    f.ads->video().ready = true;
    later.ShowPrimaryRewardedBackWithSecondary();
    f.newLog();
    f.ads->video().watch({1, "coins"});
    f.w.frame(0.02f);
    EXPECT_EQ(f.paid("menu"), 1);
    auto log = f.newLog();
    // Both managers handle the event and log it, giving two lines, while the receiver is paid only
    // once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "HandleRewardBasedVideoRewarded event received for 1 coins"),
              2);

    // Once the later one has ended with its scene, the first one pays again.
    f.enterScene("CarSelection");
    addReceivers(f);
    f.ads->video().ready = true;
    // The later manager is gone with its scene, so its reference must not be used here; instance()
    // gives the remaining one.
    AdsManager::instance(f.w)->ShowPrimaryRewardedBackWithSecondary();
    f.ads->video().watch({1, "coins"});
    f.w.frame(0.02f);
    // Checked by name because the earlier menu payment is still counted: paidTotal() would give 2
    // here.
    EXPECT_EQ(f.paid("selector"), 1);
    // One handler left shows that the ended manager is no longer attached to the network's reward
    // event.
    EXPECT_EQ(f.ads->video().rewarded.handlerCount(), 1u);
}

TEST(RewardDispatch, DefaultRoutesNameTheScenesControllers) {
    auto routes = defaultRewardRoutes();
    // Stops the test here if the size is wrong, before the indexing below could run past the end.
    ASSERT_EQ(routes.size(), 3u);
    EXPECT_EQ(routes[0].sceneName, "MainMenu");
    EXPECT_EQ(routes[0].typeName, "MainMenuController");
    EXPECT_EQ(routes[0].operation, "FinishResultOfRewardMainMenu");
    EXPECT_EQ(routes[1].sceneName, "CarSelection");
    EXPECT_EQ(routes[1].typeName, "CharacterSlectorNewCombined");
    EXPECT_EQ(routes[1].operation, "FinishResultOfRewardMainMenu");
    // The empty name marks the route for scenes not named above, such as numbered levels.
    EXPECT_EQ(routes[2].sceneName, "");
    EXPECT_EQ(routes[2].typeName, "GameLogic");
    EXPECT_EQ(routes[2].operation, "BackToGame");
}
