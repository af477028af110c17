// Whole levels: a finish trigger on a fixture ends a level the way the vehicle's own finish
// handling will, and the game's own scene "2" runs in the game's own services, with the local
// ad networks paying a watched video.
#include "PlayTestWorld.h"
#include "app/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/physics/Collider.h"
#include "engine/sdk/LocalAdScreen.h"

#include <fstream>
#include <gmock/gmock.h>

namespace furrowdale::playtest {

// Stands in for the vehicle's finish handling: the player's vehicle entering the zone clears.
class PlayTestFinishTrigger : public furrow::Behaviour {
  public:
    void onTriggerEnter(furrow::Collider& other) override {
        if (other.object().tag() == "Player") {
            if (auto* g = world().findObjectOfType<GameLogic>()) {
                g->ClearCanvasShow();
            }
        }
    }
};
FURROW_TYPE(PlayTestFinishTrigger) {}

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

TEST(PlayLevel, DrivingIntoTheFinishTriggerClearsTheLevel) {
    PlayTestWorld t;
    t.scenes->levelFile = "finish";
    t.prefs().set(prefs::LevelReal, 2);
    t.prefs().set(prefs::clear, 2);
    t.prefs().set(prefs::car, 1);
    t.load("2");
    furrow::Object& tractor = t.at("Vehicles/Tractor1");
    ASSERT_TRUE(tractor.activeSelf());
    ASSERT_EQ(t.kit->activeObject(), &tractor);
    // Full throttle straight ahead, as the player's gas pedal gives it.
    furrow::InputState::install(t.w).hold("throttle");
    for (int i = 0; i < 500 && !t.logic().onceTimeComp; ++i) {
        t.w.frame(t.frameSeconds);
    }
    EXPECT_TRUE(t.logic().onceTimeComp);
    EXPECT_GT(tractor.transform().position().z, 8);
    EXPECT_GT(t.kit->activeSpeed(), 5);
    EXPECT_EQ(t.prefs().get(prefs::coins), 100);
    EXPECT_EQ(t.prefs().get(prefs::clear), 3);
    t.run(1.4f);
    EXPECT_TRUE(t.shown(ui::kClear));
    EXPECT_FALSE(tractor.activeSelf());
}

// The game as it runs headless, reading the game's own content.
struct GameRun {
    std::filesystem::path dataDir;
    std::unique_ptr<furrow::app::Game> game;
    furrow::World* w = nullptr;

    GameRun() {
        dataDir = std::filesystem::temp_directory_path() /
                  ("furrowdale-play-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        // Every local ad fills, so the run does not hang on a draw.
        const auto config = dataDir / "ads.json";
        std::ofstream(config) << R"({"localAds": {"fillRate": 1}})";
        furrow::app::Options o;
        o.configFile = config.string();
        o.headless = true;
        o.frameTime = 0.05f;
        o.dataDir = dataDir.string();
        game = std::make_unique<furrow::app::Game>(o);
        w = &game->world();
        w->log().setEcho(std::getenv("PLAY_ECHO") != nullptr);
        // The ad manager of the start-up scene, which lives on through every scene.
        furrow::Object& o2 = w->activeScene().createObject("AdsManager");
        auto* music = o2.addComponent<furrow::AudioSource>();
        music->clip.name = "music_loop";
        o2.addComponent<AdsManager>()->SkyboxesRandom = {{"sky_day"}, {"sky_sunset"}, {"sky_overcast"}};
        w->frame(0.05f);
    }
    ~GameRun() {
        game.reset();
        std::filesystem::remove_all(dataDir);
    }
    GameLogic& load(const std::string& scene) {
        EXPECT_TRUE(w->loadScene(scene));
        w->frame(0.05f);
        w->frame(0.05f);
        EXPECT_EQ(w->activeSceneName(), scene);
        return *w->findObjectOfType<GameLogic>();
    }
    void run(float seconds) { w->step(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
    furrow::Object& at(const std::string& path) { return *w->activeScene().findPath(path); }
    bool click(const std::string& path) { return furrow::EventSystem::of(*w).click(at(path)); }
};

TEST(PlayLevel, SceneTwoStartsFromTheStoredLevelAndVehicleAndRunsItsLevel) {
    GameRun r;
    r.w->store().set(prefs::LevelReal, 12);
    r.w->store().set(prefs::car, 3);
    GameLogic& g = r.load("2");
    EXPECT_TRUE(r.at("Vehicles/Tractor3").activeSelf());
    EXPECT_TRUE(r.at("Environments/Summer").activeSelf());
    EXPECT_FALSE(r.at("Environments/Spring").activeSelf());
    EXPECT_FLOAT_EQ(g.MultiplyForPercentage, 2.04f);
    EXPECT_EQ(r.at(ui::kStatus).getComponent<furrow::Text>()->text, "Drive to the cultivator by the barn");
    r.run(1.0f);
    EXPECT_EQ(r.at(ui::kTime).getComponent<furrow::Text>()->text, "7:59 ");

    ASSERT_TRUE(r.click(ui::kPauseButton));
    EXPECT_FLOAT_EQ(r.w->time().timeScale(), 0);
    ASSERT_TRUE(r.click(ui::kResume));
    ASSERT_TRUE(r.click(ui::kSettingsButton));
    EXPECT_TRUE(r.at(ui::kSettings).activeSelf());
    ASSERT_TRUE(r.click(ui::kSettingsClose));
    ASSERT_TRUE(r.click(ui::kCameraButton));
    EXPECT_EQ(g.CameraCounter, 1);

    // Wrecked: the respawn panel, and a video from the local network continues the level.
    r.at(ui::kDamage).getComponent<furrow::Image>()->setFillAmount(1);
    r.w->store().set(prefs::RespawnPref, prefs::kRespawnWrecked);
    g.RespawnCanvasShow();
    EXPECT_TRUE(r.at(ui::kRespawn).activeSelf());
    r.run(2.0f); // the local video loads after its delay
    ASSERT_TRUE(r.click(ui::kWatch));
    r.run(0.05f);
    auto* screen = furrow::SdkServices::find(*r.w)->adScreen();
    ASSERT_TRUE(screen && screen->fullScreen());
    EXPECT_EQ(screen->fullScreen()->kind, furrow::FullScreenKind::Video);
    r.run(16.0f);
    EXPECT_FALSE(r.at(ui::kRespawn).activeSelf());
    EXPECT_TRUE(r.at(ui::kMain).activeSelf());
    EXPECT_FLOAT_EQ(r.at(ui::kDamage).getComponent<furrow::Image>()->fillAmount, 0);

    // Out of time.
    g.timer = 0.02f;
    r.run(0.2f);
    EXPECT_TRUE(r.at(ui::kFailed).activeSelf());
    auto events = furrow::SdkServices::find(*r.w)->analytics()->eventsThisRun();
    EXPECT_THAT(events, Contains("D_004_LevelNumber12Start"));
    EXPECT_THAT(events, Contains("D_004_FailLevelNumber12"));
}

TEST(PlayLevel, SceneTwoFailsWhenTheFuelRunsOutForGood) {
    GameRun r;
    r.w->store().set(prefs::LevelReal, 2);
    GameLogic& g = r.load("2");
    r.click(ui::kObjectiveClose);
    g.timer = 100000;
    // Scene "2" offers two more videos after the first refill; each refill is watched here by
    // calling the continue directly, as the reward dispatch does.
    for (int offer = 0; offer < 3; ++offer) {
        SCOPED_TRACE(offer);
        r.run(301.0f);
        ASSERT_TRUE(r.at(ui::kRespawn).activeSelf());
        EXPECT_EQ(r.at(ui::kRespawnTitle).getComponent<furrow::Text>()->text, "Fuel");
        g.BackToGame();
    }
    r.run(301.0f);
    EXPECT_TRUE(r.at(ui::kFailed).activeSelf());
}

} // namespace
} // namespace furrowdale::playtest
