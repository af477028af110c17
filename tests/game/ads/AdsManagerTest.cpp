/*
 * Runs the ad manager against test doubles of a primary ad network and a secondary video network,
 * and checks what it creates, shows, hides and logs. AdsWorld supplies the world and both
 * networks; the primary one keeps a journal of calls and records of the ads made, including
 * destroyed ones. Work is spread over awake, start and short delays, so tests run the world for a
 * while before they expect all ads to exist. Network events reach the manager's handlers only in
 * the next frame. Operations are mostly called by their registered names, so a missing
 * registration fails too.
 */
#include "AdsTestSupport.h"

#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrowdale;
using namespace furrowdale::adstest;

namespace {

// Calls through the type's registered operation with an empty argument, so both the name and the
// method behind it are tested. The assertion leaves only this helper; the calling test is marked
// as failed but goes on.
void call(AdsManager& m, const std::string& op) {
    const OperationInfo* info = m.type().findOperation(op);
    ASSERT_NE(info, nullptr) << op << " is not registered";
    info->call(m, Arg{});
}

// What a full-screen moment did: "show slot N", "request slot N", "secondary <placement>".
std::vector<std::string> observe(AdsWorld& f, AdsManager& m, const std::string& op) {
    // The table ties a readable slot name to the manager's field and to the ad unit a new request
    // must use. Slots 1 and 2 share a unit, so they can be told apart only by their field.
    struct Slot {
        const char* name;
        std::shared_ptr<Interstitial> AdsManager::*field;
        const char* unit;
    };
    const Slot slots[] = {{"slot 1", &AdsManager::interstitial, "unit-A"},
                          {"slot 2", &AdsManager::interstitialtwoo, "unit-A"},
                          {"slot 3", &AdsManager::interstitialthree, "unit-B"}};
    // Holding the old pointers keeps those ads available for comparison after the manager has put
    // new ones in their place.
    std::vector<std::shared_ptr<Interstitial>> before;
    std::vector<int> shows;
    for (const auto& s : slots) {
        before.push_back(m.*s.field);
        shows.push_back(f.ads->interstitial(m.*s.field)->shows);
    }
    std::size_t shown = f.video->shown.size();
    call(m, op);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < 3; ++i) {
        auto* now = f.ads->interstitial(m.*slots[i].field);
        // Another ad in the slot means a request was made: the old ad must be destroyed and the
        // new one loaded exactly once. Such a slot reports only the request, even if the new ad
        // were shown as well. The same ad with a higher show count is a show, and an untouched
        // slot reports nothing.
        if (now != f.ads->interstitial(before[i])) {
            out.push_back(std::string("request ") + slots[i].name);
            EXPECT_TRUE(f.ads->interstitial(before[i])->destroyed) << op;
            EXPECT_EQ(now->loads, 1) << op;
            EXPECT_EQ(now->unitId, slots[i].unit) << op;
        } else if (now->shows > shows[i]) {
            out.push_back(std::string("show ") + slots[i].name);
        }
    }
    // Only videos shown during this operation count, so the list is read from its earlier length
    // on. They are added after the slots, which means the result is not in order of time.
    for (std::size_t j = shown; j < f.video->shown.size(); ++j) {
        const auto& s = f.video->shown[j];
        out.push_back("secondary " + (s.placement.empty() ? std::string("default") : s.placement));
        // The default video ad has no result handling; the back-up placement has.
        EXPECT_EQ(static_cast<bool>(s.onResult), !s.placement.empty()) << op;
    }
    return out;
}

} // namespace

TEST(AdsManager, StartUpCreatesRequestsAndHidesInOrder) {
    AdsWorld f;
    f.w.startEmptyScene("startup");
    // Adding the component wakes it immediately. Before any frame has run it is the instance, has
    // moved to the persistent scene and has initialised the secondary network.
    auto* m = f.w.activeScene().createObject("AdsManager").addComponent<AdsManager>();
    EXPECT_EQ(AdsManager::instance(f.w), m);
    EXPECT_TRUE(AdsManager::created(f.w));
    EXPECT_EQ(&m->object().scene(), &f.w.persistentScene());
    EXPECT_EQ(f.video->gameId, "game-7");
    EXPECT_FALSE(f.video->testMode);
    EXPECT_TRUE(f.ads->journal.empty()); // the primary network waits for the scene to start
    // Long enough to pass both delayed steps, at 0.01 s and at 0.4 s.
    f.run(0.5f);
    // Compares the whole journal, so an extra call or a changed order fails too. Banners and
    // interstitials share one numbering in order of creation, which the checks below use to tell
    // which ad landed in which field.
    EXPECT_EQ(f.ads->journal, (std::vector<std::string>{
                                  "pause on background on",
                                  "initialize app-1",
                                  "create interstitial #1 unit-A",
                                  "load interstitial #1",
                                  "create interstitial #2 unit-B",
                                  "load interstitial #2",
                                  // 0.01 s later
                                  "create banner #3 unit-rect medium rectangle bottom-left",
                                  "load banner #3",
                                  "create banner #4 unit-bottom banner bottom",
                                  "load banner #4",
                                  "create banner #5 unit-bottom banner bottom-left",
                                  "load banner #5",
                                  "create banner #6 unit-top banner top",
                                  "load banner #6",
                                  "hide banner #4",
                                  "hide banner #5",
                                  "hide banner #6",
                                  "hide banner #3",
                                  // 0.4 s after the start
                                  "create interstitial #7 unit-A",
                                  "load interstitial #7",
                              }));
    EXPECT_EQ(f.ads->interstitial(m->interstitial)->id, 1);
    EXPECT_EQ(f.ads->interstitial(m->interstitialthree)->id, 2);
    // Slot 2 is filled last, 0.4 s after the start, so it holds #7 while slot 3 already has #2.
    EXPECT_EQ(f.ads->interstitial(m->interstitialtwoo)->id, 7);
    EXPECT_EQ(f.ads->banner(m->bannerViewrectangle)->id, 3);
    EXPECT_EQ(f.ads->banner(m->bannerViewtwo)->id, 4);
    EXPECT_EQ(f.ads->banner(m->bannerViewBottomTwo)->id, 5);
    EXPECT_EQ(f.ads->banner(m->bannerView)->id, 6);
    EXPECT_EQ(m->rewardBasedVideo, &f.ads->rewardedVideo());
    EXPECT_EQ(f.ads->video().loads, 0); // nothing asks for the primary video by itself
    EXPECT_TRUE(f.device->screenKeptOn);

    // Slots 1 and 2 listen to their interstitials, slot 3 does not.
    f.newLog();
    // All three interstitials finish loading, yet two lines are expected, because slot 3 has no
    // listener.
    for (auto& i : f.ads->interstitials) {
        i->completeLoad();
    }
    // Delivers the queued load events; without a frame the log would still be empty.
    f.w.frame(0.02f);
    EXPECT_EQ(f.newLog(), (std::vector<std::string>{"HandleInterstitialLoaded event received",
                                                    "HandleInterstitialLoaded event received"}));
}

TEST(AdsManager, FullScreenMomentsTakeTheFirstChoiceThatApplies) {
    // The first four values double as indexes into the ready array below. Always has no entry
    // there, so it must be tested before the array is read.
    enum Cond { Slot1, Slot2, Slot3, Secondary, Always };
    struct Choice {
        Cond cond;
        const char* action;
    };
    // No fallback at the end: with neither the video nor slot 1 ready, nothing happens at all.
    const std::vector<Choice> levelEnd = {{Secondary, "secondary default"}, {Slot1, "show slot 1"}};
    // Ends in Always, so a moment without a ready ad uses the time to request one for later.
    const std::vector<Choice> loading = {{Slot1, "show slot 1"}, {Always, "request slot 1"}};
    const std::vector<Choice> home = {{Slot3, "show slot 3"}, {Always, "request slot 3"}};
    // Slot 1 goes first, then the video under its back-up placement, and only then a new request.
    // With just the video ready this gives "secondary backupvideo" and slot 1 is left alone.
    const std::vector<Choice> pause = {
        {Slot1, "show slot 1"}, {Secondary, "secondary backupvideo"}, {Always, "request slot 1"}};
    // Operations that share a list must behave alike. The names are matched exactly as registered,
    // odd spellings included.
    const std::vector<std::pair<std::string, std::vector<Choice>>> moments = {
        {"Onlevelcomplete", levelEnd},
        {"OnlevelFail", levelEnd},
        {"CheckInterstial", levelEnd},
        {"Onloadinggame", loading},
        {"Onloadingsplash", loading},
        {"OnHomeButton", home},
        {"OnShowInterstitialthree", home},
        {"Onlevelpause", pause},
        {"Onlevelquit", pause},
        {"OnShowInterstitialtwo", {{Slot2, "show slot 2"}, {Always, "request slot 2"}}},
        {"OnShowInterstitial", {{Slot1, "show slot 1"}}},
        {"OnShowSecondaryAds", {{Secondary, "secondary default"}}},
    };
    for (const auto& [op, choices] : moments) {
        // Counts through the 16 combinations of the four ready flags, one bit each. State 5 is
        // binary 0101, so slots 1 and 3 are ready: "Onlevelpause" then shows slot 1 and
        // "OnHomeButton" shows slot 3.
        for (int states = 0; states < 16; ++states) {
            bool ready[4] = {(states & 1) != 0, (states & 2) != 0, (states & 4) != 0, (states & 8) != 0};
            // A new world for each combination, since showing or requesting an ad changes the
            // slots.
            AdsWorld f;
            AdsManager& m = f.place("5");
            f.ads->interstitial(m.interstitial)->ready = ready[Slot1];
            f.ads->interstitial(m.interstitialtwoo)->ready = ready[Slot2];
            f.ads->interstitial(m.interstitialthree)->ready = ready[Slot3];
            f.video->ready = ready[Secondary];

            std::vector<std::string> expected;
            // Takes the first choice that applies and stops, so at most one action is expected per
            // call.
            for (const auto& c : choices) {
                if (c.cond == Always || ready[c.cond]) {
                    expected.push_back(c.action);
                    break;
                }
            }
            EXPECT_EQ(observe(f, m, op), expected)
                << op << " with slot 1 " << ready[0] << ", slot 2 " << ready[1] << ", slot 3 " << ready[2]
                << ", secondary " << ready[3];
        }
    }
}

TEST(AdsManager, ShownSlotIsRequestedAgainOnlyByTheNextShowOfIt) {
    AdsWorld f;
    AdsManager& m = f.place("5");
    f.ads->interstitial(m.interstitial)->ready = true;
    EXPECT_EQ(observe(f, m, "Onloadinggame"), (std::vector<std::string>{"show slot 1"}));
    // Closing the ad must not start a new load, so the load count stays at 1 after the frames that
    // deliver the event.
    f.ads->interstitial(m.interstitial)->close();
    f.run(0.1f);
    EXPECT_EQ(f.ads->interstitial(m.interstitial)->loads, 1);
    // The shown ad is used up. The next moment for the slot finds nothing ready and only requests,
    // so the player sees an ad on every second call at best.
    EXPECT_EQ(observe(f, m, "Onloadinggame"), (std::vector<std::string>{"request slot 1"}));
}

TEST(AdsManager, LevelStartFromSelectionShowsSlotOneThenSlotThree) {
    AdsWorld f;
    AdsManager& m = f.place("CarSelection");
    f.ads->interstitial(m.interstitial)->ready = true;
    f.ads->interstitial(m.interstitialthree)->ready = true;
    f.ads->journal.clear();
    m.Onloadinggame();
    m.OnHomeButton();
    // #2 is the ad in slot 3, which is created at the start, before slot 2. Both shows happen
    // without a frame between them.
    EXPECT_EQ(f.ads->journal, (std::vector<std::string>{"show interstitial #1", "show interstitial #2"}));
}

TEST(AdsManager, LaterAdManagerIsInstanceWhileItsSceneLives) {
    AdsWorld f;
    AdsManager& first = f.place("startup");
    f.enterScene("MainMenu");
    // Must hold before the second manager is placed, otherwise the takeover below would prove
    // nothing.
    ASSERT_EQ(AdsManager::instance(f.w), &first); // survived the scene change
    EXPECT_TRUE(first.object().activeInHierarchy());

    // A second manager takes over as the instance but leaves the first one running. It fills slots
    // of its own, while the secondary network is not initialised again.
    AdsManager& later = f.place("5");
    EXPECT_EQ(AdsManager::instance(f.w), &later);
    EXPECT_EQ(&later.object().scene(), &f.w.activeScene()); // not kept: only the first is
    EXPECT_EQ(f.video->initializations, 1);                 // initialised once
    EXPECT_NE(later.interstitial, first.interstitial);      // its own slots

    f.enterScene("LevelSelect");
    // Leaving the scene ends the later manager, and the instance falls back to the first one
    // instead of becoming null.
    EXPECT_EQ(AdsManager::instance(f.w), &first);
    first.OnShowBannerTop(); // still serving
    EXPECT_EQ(f.ads->banner(first.bannerView)->shows, 1);
}

TEST(AdsManager, AdManagerThatIsNotARootEndsWithItsSceneAndSaysSo) {
    AdsWorld f;
    f.w.startEmptyScene("startup");
    Object& parent = f.w.activeScene().createObject("Services");
    // Under a parent the manager cannot move to the persistent scene, as only root objects are
    // kept. It still works as the instance until its scene ends.
    auto* m = f.w.activeScene().createObject("AdsManager", &parent).addComponent<AdsManager>();
    EXPECT_EQ(AdsManager::instance(f.w), m);
    auto log = f.newLog();
    // Guards the next line, because reading the last element of an empty list is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(),
              "AdsManager on 'Services/AdsManager' is not a root object, so it cannot survive scene "
              "changes; it ends with its scene");
    f.enterScene("MainMenu");
    // No earlier manager exists to fall back to, so the instance is null from here on.
    EXPECT_EQ(AdsManager::instance(f.w), nullptr);
}

TEST(AdsManager, EveryPrimaryLoadUsesTheFixedRequest) {
    // Written out in full instead of being taken from the manager, so a change to any of these
    // fields fails the test.
    AdRequest expected;
    expected.testDevices = {"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"};
    expected.keywords = {"game"};
    expected.gender = AdGender::Male;
    expected.birthday = AdDate{1985, 1, 1};
    expected.childDirected = false;
    expected.extras = {{"color_bg", "9B30FF"}};

    AdsWorld f;
    AdsManager& m = f.place("startup");
    // The description is printed only on failure, to show which field differs.
    EXPECT_EQ(m.CreateAdRequest(), expected) << describe(m.CreateAdRequest());
    // Nothing loads the primary video at start-up, so it has to be asked for before its request
    // can be checked.
    call(m, "RequestRewardBasedVideo");
    // Replaces the rectangle banner, which brings a load made after start-up into the comparison.
    call(m, "OnShowBannerRectanagleRight");
    for (const auto& b : f.ads->banners) {
        EXPECT_EQ(b->lastRequest, expected) << "banner #" << b->id;
    }
    for (const auto& i : f.ads->interstitials) {
        EXPECT_EQ(i->lastRequest, expected) << "interstitial #" << i->id;
    }
    EXPECT_EQ(f.ads->video().lastRequest, expected);
    EXPECT_EQ(f.ads->video().unitId, "unit-rewarded");
    // Four banners from the start plus the new rectangle. The counts also prove that the loops
    // above had something to check.
    EXPECT_EQ(f.ads->banners.size(), 5u);
    EXPECT_EQ(f.ads->interstitials.size(), 3u);
}

TEST(AdsManager, BannerOperationsReachTheirBanners) {
    struct Case {
        const char* op;
        // Names the manager's field and not a banner, because the banners are created anew with
        // each world in the loop.
        std::shared_ptr<BannerView> AdsManager::*field;
        bool show; // else hide
    };
    const Case cases[] = {
        {"OnShowBannerTop", &AdsManager::bannerView, true},
        {"Onbannerhidetop", &AdsManager::bannerView, false},
        {"OnShowBannerbottom", &AdsManager::bannerViewtwo, true},
        {"Onbannerhidebottom", &AdsManager::bannerViewtwo, false},
        {"OnShowBannerbottomLeft", &AdsManager::bannerViewBottomTwo, true},
        {"OnbannerhidebottomLeft", &AdsManager::bannerViewBottomTwo, false},
        {"OnShowBannerRectanagleLeft", &AdsManager::bannerViewrectangle, true},
        {"Onbannerrectanglehideleftright", &AdsManager::bannerViewrectangle, false},
    };
    for (const auto& c : cases) {
        AdsWorld f;
        AdsManager& m = f.place("MainMenu");
        // Drops the start-up entries, so the comparison below also proves that no other banner was
        // touched.
        f.ads->journal.clear();
        call(m, c.op);
        auto* b = f.ads->banner(m.*c.field);
        EXPECT_EQ(f.ads->journal, (std::vector<std::string>{std::string(c.show ? "show" : "hide") +
                                                            " banner #" + std::to_string(b->id)}))
            << c.op;
    }

    AdsWorld f;
    AdsManager& m = f.place("MainMenu");
    f.ads->journal.clear();
    m.CheckBanner();
    // #4 is the bottom banner and #6 the top one; the bottom-left banner and the rectangle stay
    // hidden.
    EXPECT_EQ(f.ads->journal, (std::vector<std::string>{"show banner #4", "show banner #6"}));

    // The pointer stays usable after the replacement because the test network keeps its destroyed
    // banners.
    auto* left = f.ads->banner(m.bannerViewrectangle);
    f.ads->journal.clear();
    m.OnShowBannerRectanagleRight();
    auto* right = f.ads->banner(m.bannerViewrectangle);
    EXPECT_TRUE(left->destroyed);
    EXPECT_EQ(right->position, AdPosition::BottomRight);
    EXPECT_EQ(right->size, AdSize::MediumRectangle);
    EXPECT_EQ(right->unitId, "unit-rect");
    // A banner made by this call stays on the screen, unlike those from start-up, which are hidden
    // right after creation.
    EXPECT_EQ(right->hides, 0);
    EXPECT_EQ(f.ads->journal.size(), 3u); // destroy, create, load

    // Each set-up call replaces all four with new hidden ones.
    std::size_t before = f.ads->banners.size();
    m.DelaysAdInitilize();
    // The new banners come after the five old ones, so the index separates both groups. The old
    // group includes the left rectangle that was already destroyed above.
    EXPECT_EQ(f.ads->banners.size(), before + 4);
    for (std::size_t i = 0; i < before; ++i) {
        EXPECT_TRUE(f.ads->banners[i]->destroyed) << i;
    }
    for (std::size_t i = before; i < f.ads->banners.size(); ++i) {
        EXPECT_FALSE(f.ads->banners[i]->visible) << i;
    }
}

TEST(AdsManager, OperationsBeforeTheAdObjectsExistDoNothing) {
    AdsWorld f;
    f.w.startEmptyScene("startup");
    auto* m = f.w.activeScene().createObject("AdsManager").addComponent<AdsManager>();
    // Awake, not yet started: no banner, no slot.
    for (const char* op :
         {"OnShowBannerTop", "Onbannerrectanglehideleftright", "CheckBanner", "OnShowInterstitial",
          "Onlevelcomplete", "OnShowSecondaryAds", "OnShowPrimaryRewardBasedVideo"}) {
        // No frame runs in this test, so the manager never starts and its slots and banners are
        // still null. The operations must notice that themselves, as a button may call them at any
        // time.
        call(*m, op);
    }
    EXPECT_TRUE(f.ads->journal.empty());
    EXPECT_TRUE(f.video->shown.empty());
}

TEST(AdsManager, HandlersWriteTheirLines) {
    AdsWorld f;
    AdsManager& m = f.place("MainMenu");
    // Fetched once, as the lambdas below refer to these variables and none of the events replaces
    // an ad.
    auto* banner = f.ads->banner(m.bannerView);
    auto* slot1 = f.ads->interstitial(m.interstitial);
    auto& video = f.ads->video();
    struct Case {
        // Raises one network action, which may produce several events: a click on the banner is
        // expected to log opened, left and closed, in that order.
        std::function<void()> raise;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {[&] { banner->completeLoad(); }, {"HandleAdLoaded event received"}},
        {[&] { banner->failLoad("No fill"); },
         {"HandleFailedToReceiveAd event received with message: No fill"}},
        {[&] { banner->click(); },
         {"HandleAdOpened event received", "HandleAdLeftApplication event received",
          "HandleAdClosed event received"}},
        {[&] { slot1->failLoad("Network error"); },
         {"HandleInterstitialFailedToLoad event received with message: Network error"}},
        {[&] { slot1->open(); }, {"HandleInterstitialOpened event received"}},
        {[&] { slot1->close(); }, {"HandleInterstitialClosed event received"}},
        {[&] { slot1->leave(); }, {"HandleInterstitialLeftApplication event received"}},
        {[&] { video.completeLoad(); }, {"HandleRewardBasedVideoLoaded event received"}},
        {[&] { video.failLoad("No fill"); },
         {"HandleRewardBasedVideoFailedToLoad event received with message: No fill"}},
        {[&] { video.skip(); },
         {"HandleRewardBasedVideoOpened event received", "HandleRewardBasedVideoStarted event received",
          "HandleRewardBasedVideoClosed event received"}},
        {[&] { video.leave(); }, {"HandleRewardBasedVideoLeftApplication event received"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Throws away what earlier steps logged, so the comparison sees this case alone.
        f.newLog();
        cases[i].raise();
        // The handlers must not run inside the network's own call; the lines appear only after the
        // frame that follows.
        EXPECT_TRUE(f.newLog().empty()) << "case " << i << ": events wait for the frame";
        f.w.frame(0.02f);
        EXPECT_EQ(f.newLog(), cases[i].lines) << "case " << i;
    }
}

TEST(AdsManager, SkyMaterialsAreSceneData) {
    const TypeInfo* type = TypeRegistry::instance().find("AdsManager");
    // Ends the test if the type is missing, as the pointer is used next; the field gets the same
    // check.
    ASSERT_NE(type, nullptr);
    const FieldInfo* sky = type->findField("SkyboxesRandom");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->valueType, "list of material name");

    // A copy carries the scene data and makes its own ad objects.
    AdsWorld f;
    AdsManager& m = f.place("startup");
    m.SkyboxesRandom = {{"SkyDay"}, {"SkyDusk"}, {"SkyCloudy"}};
    f.enterScene("1");
    // The copy is made in the new scene while the original lives on in the persistent one.
    Object& copy = f.w.instantiate(m.object());
    auto* c = copy.getComponent<AdsManager>();
    EXPECT_EQ(c->SkyboxesRandom, m.SkyboxesRandom);
    // No frame has run since the copy was made, so it has not started. Its slot is null and not
    // shared with the original, whose ads it would otherwise replace and destroy.
    EXPECT_EQ(c->interstitial, nullptr);
    // The most recently woken manager is the instance, and a copy counts like a placed one.
    EXPECT_EQ(AdsManager::instance(f.w), c);
}

namespace {

// Scenes built the way the scene files are: every object exists before any wakes. The start-up
// scene has the ad manager first, then another root object.
class AdsSceneSource final : public SceneSource {
  public:
    // Building needs no data read in advance, but loading still goes through prepare and expects
    // an object to pass on to build.
    struct Prepared final : PreparedScene {};
    std::unique_ptr<PreparedScene> prepare(const std::string&, std::vector<std::string>&) const override {
        return std::make_unique<Prepared>();
    }
    bool build(PreparedScene&, Scene& scene, std::vector<std::string>&) const override {
        if (scene.name() == "startup") {
            // Created before the controller on purpose: the manager leaves the scene while its
            // objects are being woken, and the next object must not be skipped. Later scenes get
            // no manager, so one found there has survived.
            scene.createObject("AdsManager").addComponent<AdsManager>();
        }
        scene.createObject("Controller").addComponent<AdsTestMenuReceiver>();
        return true;
    }
};

} // namespace

TEST(AdsManager, FromASceneFileItSurvivesTheNextScenesAndTheObjectsAfterItStillWake) {
    AdsWorld f;
    f.w.setSceneSource(std::make_shared<AdsSceneSource>());
    // Loads through the world's normal path with the source above, in contrast to the other tests,
    // which place the manager in a running scene.
    ASSERT_TRUE(f.w.loadScene("startup"));
    f.run(0.5f);
    Object* controller = f.w.activeScene().findPath("Controller");
    ASSERT_NE(controller, nullptr);
    // The controller comes after the manager in the scene, so this shows that the manager's move
    // did not disturb it.
    EXPECT_TRUE(controller->activeInHierarchy());
    AdsManager* m = AdsManager::instance(f.w);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(&m->object().scene(), &f.w.persistentScene());

    ASSERT_TRUE(f.w.loadScene("MainMenu"));
    f.run(0.1f);
    ASSERT_EQ(f.w.activeSceneName(), "MainMenu");
    // The same object as before, not a new one, and the next check shows that the primary network
    // was not initialised a second time.
    EXPECT_EQ(AdsManager::instance(f.w), m);
    EXPECT_EQ(f.ads->initializations, 1);
    // Set by hand, because the video must be ready for the call below to show it.
    f.ads->video().ready = true;
    m->ShowPrimaryRewardedBackWithSecondary();
    f.ads->video().watch({1, "coins"});
    // The reward event waits for this frame. Exactly one payment is expected, even though the
    // manager has outlived the scene it came from.
    f.w.frame(0.02f);
    EXPECT_EQ(f.paid("menu"), 1);
}
