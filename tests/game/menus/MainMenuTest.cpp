// The main menu as a player meets it: first start, the shop on arrival, the control-mode
// highlight, the shop's video paying once, the panels and the quit dialog, and the back key.

#include "engine/ui/Toggle.h"
#include "game/ads/RewardDispatch.h"
#include "game/menus/MainMenuController.h"
#include "game/progress/FlowTestWorld.h"
#include "game/progress/PrefKeys.h"

namespace furrowdale::flowtest {
namespace {

// Each test builds a Menu, which creates the ads manager in an empty start-up scene, seeds the
// stored settings and only then loads the main menu. The tests act through clicks, the back key or
// direct calls on the controller. They then compare what is on show with the stored values and
// with what the fake video network, device and analytics recorded. Time passes only as far as a
// test runs it, so delays are checked by looking just before and just after them.
const std::string kSettings = "Canvas/Settings";
// Ends in a slash, so a child's name is appended directly; the other paths need "/" put in
// between.
const std::string kModes = kSettings + "/Card/";
const std::string kShop = "Canvas/Shop";
const std::string kQuit = "Canvas/Quit";
const std::string kMenuPanel = "Canvas/MenuPanel";

// The menu with the ad manager of the start-up scene kept, as the game comes to it.
struct Menu : FlowTestWorld {
    // The order matters: the ads manager gets its first frame before the preferences are written,
    // and the scene loads last, so the menu starts with the seeded values. The volume of 0.3 is
    // neither the 0.75 of music on nor the 0 of music off, which shows whether the menu touched
    // it.
    explicit Menu(const std::function<void(furrow::IntStore&)>& before = {}) {
        furrow::Object& o = w.startEmptyScene("startup").createObject("AdsManager");
        music = o.addComponent<furrow::AudioSource>();
        music->volume = 0.3f;
        o.addComponent<AdsManager>();
        w.frame(frameSeconds);
        if (before) {
            before(prefs());
        }
        load("MainMenu");
    }
    // Searches on each call, so it also finds the controller of a menu loaded a second time. The
    // main menu must be the open scene.
    MainMenuController& menu() { return *w.findObjectOfType<MainMenuController>(); }
    furrow::AudioSource* music = nullptr;
};

TEST(MainMenu, FirstStartOnAFreshInstallStoresSoundAndMusicOn) {
    Menu f;
    EXPECT_EQ(f.prefs().get(prefs::Sound), prefs::kSoundOn);
    EXPECT_EQ(f.prefs().get(prefs::MusicOnOff), prefs::kMusicOn);
    EXPECT_FLOAT_EQ(f.music->volume, 0.75f);
    EXPECT_EQ(f.sprite(kModes + "Sound/Icon"), "sound_on");
    EXPECT_EQ(f.sprite(kModes + "Music/Icon"), "music_on");
    EXPECT_TRUE(f.at(kModes + "Music/Switch").getComponent<furrow::Toggle>()->isOn());
    EXPECT_EQ(f.text("Canvas/Coins/Amount"), "0");
    EXPECT_EQ(f.w.time().timeScale(), 1.0f);
    EXPECT_TRUE(f.shown(kMenuPanel));
    for (const char* panel : {"Settings", "Shop", "Privacy", "RateUs", "MoreGames", "Quit"}) {
        EXPECT_FALSE(f.shown(std::string("Canvas/") + panel)) << panel;
    }
}

TEST(MainMenu, StoredSettingsAreShownAndOddValuesLeftAlone) {
    Menu off([](furrow::IntStore& p) {
        p.set(prefs::Sound, prefs::kSoundOff);
        p.set(prefs::MusicOnOff, prefs::kMusicOff);
        p.set(prefs::coins, 4200);
    });
    EXPECT_FLOAT_EQ(off.music->volume, 0.0f);
    EXPECT_EQ(off.sprite(kModes + "Sound/Icon"), "sound_off");
    EXPECT_EQ(off.sprite(kModes + "Music/Icon"), "music_off");
    EXPECT_FALSE(off.at(kModes + "Sound/Switch").getComponent<furrow::Toggle>()->isOn());
    EXPECT_EQ(off.text("Canvas/Coins/Amount"), "4200");

    // Values that mean neither on nor off must be neither applied nor corrected: the volume keeps
    // the constructor's 0.3 and the stored 0 stays 0.
    Menu odd([](furrow::IntStore& p) {
        p.set(prefs::Sound, 0);
        p.set(prefs::MusicOnOff, 7);
    });
    EXPECT_FLOAT_EQ(odd.music->volume, 0.3f) << "neither on nor off: the music is left as it was";
    EXPECT_EQ(odd.prefs().get(prefs::Sound), 0);
}

TEST(MainMenu, ToShopTwoOpensTheShopOnceATenthOfASecondAfterArrival) {
    Menu f([](furrow::IntStore& p) { p.set(prefs::toshop, prefs::kToShopOpen); });
    // The request is cleared during arrival, before the shop is visible, so it cannot open the
    // shop again on a later visit.
    EXPECT_EQ(f.prefs().get(prefs::toshop), prefs::kToShopNothing);
    EXPECT_FALSE(f.shown(kShop));
    f.run(0.1f);
    EXPECT_TRUE(f.shown(kShop));
    EXPECT_EQ(f.events().back(), "A_001_ShopVisit");

    f.load("MainMenu");
    // Runs five times the opening delay, so a shop that was merely late would be noticed.
    f.run(0.5f);
    EXPECT_FALSE(f.shown(kShop)) << "the next arrival shows the menu";
}

TEST(MainMenu, EachControlModeLightsExactlyItsButton) {
    Menu f;
    struct Case {
        std::string arg;
        int mode; // the kit's mode afterwards
    };
    const std::string buttons[] = {"Touch", "Tilt", "Steer"};
    const std::string plain[] = {"mode_touch", "mode_tilt", "mode_steer"};
    f.kit->setControlMode(0);
    // The cases share one menu, so each starts from the mode the one before left. "gyro" follows
    // mode 0 and the empty argument follows mode 2; both must keep that mode and its highlight.
    for (const Case& c : {Case{"tilt", 1}, Case{"Steering", 2}, Case{"Button Touch", 0}, Case{"gyro", 0},
                          Case{"Steering", 2}, Case{"", 2}}) {
        SCOPED_TRACE(c.arg);
        f.menu().ChangeControls(c.arg);
        EXPECT_EQ(f.kit->controlMode(), c.mode);
        for (int i = 0; i < 3; ++i) {
            // With mode 1, for example, Tilt must show "mode_tilt_on" while Touch and Steer keep
            // their plain sprites.
            EXPECT_EQ(f.sprite(kModes + buttons[i]), i == c.mode ? plain[i] + "_on" : plain[i]) << buttons[i];
        }
    }
}

TEST(MainMenu, AWatchedVideoPaysTwoHundredFiftyOnceAndRestsTheButtonsForTwoSeconds) {
    Menu f([](furrow::IntStore& p) { p.set(prefs::coins, 100); });
    f.video->ready = true;
    ASSERT_TRUE(f.click("Canvas/MenuPanel/Shop"));
    ASSERT_TRUE(f.click(kShop + "/Card/Offer1"));
    EXPECT_EQ(f.events().back(), "A_001_RewardVideo");
    ASSERT_EQ(f.video->shown.size(), 1u);
    // The coins are read one frame after the result is reported: 100 + 250 = 350, in the store and
    // on the label alike.
    ASSERT_TRUE(f.video->reportResult(furrow::ShowResult::Finished));
    f.w.frame(f.frameSeconds);
    EXPECT_EQ(f.prefs().get(prefs::coins), 350);
    EXPECT_EQ(f.text("Canvas/Coins/Amount"), "350");
    EXPECT_EQ(f.device->toasts, std::vector<std::string>{"Reward has been Added"});
    EXPECT_FALSE(f.interactable(kShop + "/Card/Offer1"));
    EXPECT_FALSE(f.interactable(kShop + "/Card/Offer2"));
    // 1.9 s leaves the buttons resting and a further 0.2 s passes the two-second mark, so both a
    // shorter and a much longer rest would fail.
    f.run(1.9f);
    EXPECT_FALSE(f.interactable(kShop + "/Card/Offer2"));
    f.run(0.2f);
    EXPECT_TRUE(f.interactable(kShop + "/Card/Offer1"));
    EXPECT_TRUE(f.interactable(kShop + "/Card/Offer2"));
    f.run(1.0f);
    EXPECT_EQ(f.prefs().get(prefs::coins), 350) << "paid once";

    // The back-up video of the quit dialog pays on the menu too.
    ASSERT_TRUE(f.click("Canvas/Shop/Card/Close"));
    // The shop had to be closed first, because the back key closes an open panel before it offers
    // to quit. Opening the quit dialog shows the second video, whose reward makes 350 + 250 = 600.
    f.pressBack();
    ASSERT_TRUE(f.shown(kQuit));
    ASSERT_EQ(f.video->shown.size(), 2u);
    EXPECT_EQ(f.video->shown.back().placement, "backupvideo");
    ASSERT_TRUE(f.video->reportResult(furrow::ShowResult::Finished));
    f.w.frame(f.frameSeconds);
    EXPECT_EQ(f.prefs().get(prefs::coins), 600);
}

TEST(MainMenu, NoVideoReadyTellsThePlayerAndPaysNothing) {
    Menu f;
    ASSERT_TRUE(f.click("Canvas/MenuPanel/Shop"));
    // The fake's ready flag is left unset here, so the offer ends in a message and the shop stays
    // open.
    ASSERT_TRUE(f.click(kShop + "/Card/Offer2"));
    f.w.frame(f.frameSeconds);
    EXPECT_EQ(f.device->toasts, std::vector<std::string>{"Sorry! No Video Avalible"});
    EXPECT_EQ(f.prefs().get(prefs::coins), 0);
    EXPECT_TRUE(f.shown(kShop));
}

TEST(MainMenu, PanelsOpenAndCloseByTheirArguments) {
    Menu f;
    struct Case {
        std::string open, close;
        std::string opened; // which panel the open shows; the close hides the other one's choice
    };
    // Unknown words fall to opposite sides: "anything" opens MoreGames as "more" does, while "x"
    // closes RateUs as "rate" does. A caller must therefore pass matching words to close what it
    // opened.
    for (const Case& c : {Case{"rate", "rate", "RateUs"}, Case{"more", "more", "MoreGames"},
                          Case{"anything", "more", "MoreGames"}, Case{"rate", "x", "RateUs"}}) {
        SCOPED_TRACE(c.open + " / " + c.close);
        f.menu().OPenPanel(c.open);
        EXPECT_TRUE(f.shown("Canvas/" + c.opened));
        f.menu().ClosePanel(c.close);
        EXPECT_FALSE(f.shown("Canvas/" + c.opened));
    }
    ASSERT_TRUE(f.click("Canvas/MenuPanel/Rate"));
    // Rating does four things in one click: it stores the rated mark, opens the store page, closes
    // the panel and sends the event.
    ASSERT_TRUE(f.click("Canvas/RateUs/Card/RateNow"));
    EXPECT_EQ(f.prefs().get(prefs::Rate_us), prefs::kRated);
    EXPECT_EQ(f.device->openedPages, std::vector<std::string>{"https://store.example.com/apps/furrowdale"});
    EXPECT_FALSE(f.shown("Canvas/RateUs"));
    EXPECT_EQ(f.events().back(), "A_001_RateUs");

    ASSERT_TRUE(f.click("Canvas/MenuPanel/Share"));
    ASSERT_EQ(f.device->shares.size(), 1u);
    EXPECT_EQ(f.device->shares[0].first, "Furrowdale");
    EXPECT_EQ(f.device->shares[0].second, "https://store.example.com/apps/furrowdale");
}

TEST(MainMenu, TheBackKeyClosesTheOpenPanelAndOnTheMenuAsksToQuit) {
    Menu f;
    ASSERT_TRUE(f.click("Canvas/MenuPanel/Settings"));
    EXPECT_TRUE(f.shown(kSettings));
    EXPECT_FALSE(f.shown(kMenuPanel));
    EXPECT_EQ(f.events().back(), "A_001_Setting");
    f.pressBack();
    EXPECT_FALSE(f.shown(kSettings));
    EXPECT_TRUE(f.shown(kMenuPanel));

    f.pressBack();
    EXPECT_TRUE(f.shown(kQuit));
    EXPECT_FALSE(f.shown(kMenuPanel));
    EXPECT_EQ(f.events().back(), "A_001_Exit");
    // A second back press cancels the dialog and returns to the menu; it does not confirm
    // quitting.
    f.pressBack();
    EXPECT_FALSE(f.shown(kQuit));
    EXPECT_TRUE(f.shown(kMenuPanel));

    // Exit only brings up the dialog. The device is asked to quit once Yes is clicked.
    ASSERT_TRUE(f.click("Canvas/MenuPanel/Exit"));
    EXPECT_EQ(f.device->quits, 0);
    ASSERT_TRUE(f.click(kQuit + "/Card/Yes"));
    EXPECT_EQ(f.device->quits, 1);
}

TEST(MainMenu, PlayGoesToTheLevelMap) {
    Menu f;
    ASSERT_TRUE(f.click("Canvas/MenuPanel/Play"));
    EXPECT_TRUE(f.runUntilScene("LevelSelect", 2.0f));
}

} // namespace
} // namespace furrowdale::flowtest
