/*
 * Builds a game run from its options, drives its frames in one of several ways and cleans up after
 * it. The constructor sets up the World, on a worker thread when a graphics device is opened at
 * the same time, then joins the two, installs the device services and brings up the first scene.
 * After that the caller picks runWindow(), runHeadless() or runDriver(); the first two end in
 * finish(), which writes the closing report and screenshot. world_ depends on device_, and this
 * fixes the order both of setup and of teardown.
 */
#include "app/Game.h"

#include "app/Campaign.h"
#include "app/Driver.h"
#include "app/RandomPlayer.h"
#include "app/Services.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/GameFiles.h"
#include "engine/device/Device.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/SdlStreamReader.h"
#include "engine/sdk/LocalPushService.h"
#include "engine/sdk/SdkServices.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/SqliteStore.h"
#include "game/play/GameLogic.h"
#include "game/progress/LevelCatalogue.h"
#include "game/progress/PrefKeys.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <iostream>
#include <optional>
#include <random>

namespace furrow::app {

namespace {
constexpr const char* kUnsavedToast = "Progress cannot be saved: the device's storage is full or read-only";

// A new, empty folder for a campaign's progress, so that no player's own progress is touched.
std::filesystem::path freshDataFolder() {
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    // create_directory returns false without an error when the name is taken, and another random
    // number is tried. A real error ends the loop, as does a failed lookup of the temporary
    // folder, and the caller gets an empty path.
    for (int attempt = 0; !ec && attempt < 100; ++attempt) {
        auto dir = base / ("furrowdale-campaign-" + std::to_string(std::random_device{}()));
        if (std::filesystem::create_directory(dir, ec) && !ec) {
            return dir;
        }
    }
    return {};
}
} // namespace

Game::Game(const Options& options) : options_(options) {
    bool windowed = !options_.headless && !options_.drive;
    // A device is needed for more than a window: screenshots and driver runs draw offscreen. A
    // headless run without a screenshot opens none.
    const bool drawing = windowed || options_.screenshot || options_.drive;
    if (options_.campaign && !options_.dataDir) {
        // Kept apart from options_.dataDir because the destructor deletes this folder. A folder
        // the user named does not get in here and is left alone.
        ownDataDir_ = freshDataFolder();
        if (ownDataDir_.empty()) {
            std::fprintf(
                stderr,
                "furrowdale: --campaign: no fresh data folder could be made; give one with --data-dir\n");
        } else {
            options_.dataDir = ownDataDir_.string();
        }
    }
    std::filesystem::path dataDir = dataDirectory(options_.dataDir.value_or(""));
    // The settings file stays the game's own when --content points at other scenes.
    ServiceSettings settings;
    settings.contentDir = contentDir();
    settings.dataDir = dataDir;
    settings.baseConfig = defaultContentDir() / "config.json";
    settings.noAds = options_.noAds;
    if (options_.configFile) {
        settings.configFile = *options_.configFile;
    }
#ifdef __ANDROID__
    // In the app package the content folder is packed as assets/content.
    settings.packaged = std::make_shared<SdlStreamReader>("content");
    settings.baseConfig = "config.json";
#endif
    // A wave file takes precedence over the sound device, even in a window. With neither, the
    // default choice in ServiceSettings stands.
    if (options_.audioWave) {
        settings.audio = AudioChoice::WaveFile;
        settings.audioWave = *options_.audioWave;
    } else if (windowed) {
        settings.audio = AudioChoice::Device;
    }
    // The World, its store and every service that needs no screen are set up on a worker while
    // the device opens (about what a bare window takes to start); neither touches the other.
    auto worldReady =
        std::async(drawing ? std::launch::async : std::launch::deferred,
                   [this, &settings, dataDir, windowed] { setUpWorld(settings, dataDir, windowed); });
    if (drawing) {
        // The device must outlive the World whose renderer draws on it (see the members).
        DisplayOptions display;
        display.mode = windowed ? DisplayMode::Window : DisplayMode::Offscreen;
        display.width = options_.width;
        display.height = options_.height;
        if (options_.samples) {
            display.samples = display.offscreenSamples = *options_.samples;
        }
        std::string why;
        // A failed open leaves device_ null and the constructor carries on; windowOpen() is how
        // the caller finds out.
        device_ = GraphicsDevice::create(display, why);
        if (!device_) {
            std::fprintf(stderr, "furrowdale: no screen to draw on: %s\n", why.c_str());
        }
    }
    // With a device this waits for the worker; without one the deferred setup runs here, on this
    // thread. An exception from setUpWorld() also surfaces at this point. Until it returns, world_
    // must not be used and settings must not be changed, since the worker reads settings by
    // reference; that is why the device is filled in below.
    worldReady.get();
    World& w = *world_;
    settings.device = device_.get();
    settings.drawEachFrame = windowed && device_;
    installDeviceServices(w, settings);
    w.setBackgroundLoadsWaited(!windowed);
    w.setDrawn(drawing);
    const std::string scene = firstScene();
    // The switch to a loaded scene happens at the end of a frame. A level comes through the
    // start-up scene, as the game itself comes to it: its ad manager (with the music and the
    // skies) is kept across scenes.
    if (firstSceneLoaded_) {
        w.frame(0);
    }
    // For a chosen level setUpWorld() loaded the start-up scene, so the level's own scene is
    // loaded second. The zero-length frame makes the switch without using game time.
    if (options_.level && w.loadScene(scene)) {
        w.frame(0);
    }
    // Comparing names catches a failure at either load: the active scene is then not the one asked
    // for.
    started_ = w.activeSceneName() == scene;
    if (options_.autoplay) {
        Autopilot& pilot = Autopilot::install(w);
        pilot.setEnabled(true);
        pilot.setCampaign(options_.campaign);
        if (options_.campaign && w.store().get(furrowdale::prefs::clear) > 1) {
            w.log().line("campaign: the data folder holds progress up to level " +
                         std::to_string(w.store().get(furrowdale::prefs::clear)) + "; playing on from there");
        }
    }
    if (options_.randomPlay) {
        // Without a seed the player gets 1, so its choices do not start from a different seed on
        // each run.
        RandomPlayer::install(w, options_.seed.value_or(1));
    }
    if (options_.notifyBody) {
        std::string why = notify(*options_.notifyBody, options_.notifyButton, options_.notifyData);
        if (!why.empty()) {
            w.log().line("--notify: " + why);
        }
    }
}

// May run on the worker thread while the device opens, so it must keep away from device_. The
// order matters: the store is in place before the services, and the level's entries are written
// before the first scene loads, so that scene finds them.
void Game::setUpWorld(const ServiceSettings& settings, const std::filesystem::path& dataDir, bool windowed) {
    world_ = std::make_unique<World>();
    World& w = *world_;
    if (options_.seed) {
        w.random().seed(*options_.seed);
    }
    auto store = std::make_unique<SqliteStore>(prefsFile(dataDir), w.log());
    store->onUnsaved([&w] {
        // The device is looked up when the callback fires, because the store is created before the
        // device services are installed. Without a device the message is left out.
        if (Device* device = findDevice(w)) {
            device->toast(kUnsavedToast);
        }
    });
    w.setStore(std::move(store));
    installWorldServices(w, settings);
    if (options_.level) {
        // As the level map would leave it for this level.
        int n = *options_.level;
        w.store().set(furrowdale::prefs::LevelReal, n);
        w.store().set(furrowdale::prefs::LevelScene, furrowdale::sceneOfLevel(n));
        w.store().set(furrowdale::prefs::OtherThanAttach, furrowdale::isDroneLevel(n)
                                                              ? furrowdale::prefs::kDroneLevel
                                                              : furrowdale::prefs::kGroundLevel);
    }
    // Its files are read here too, and for a window its textures started; it is built in the
    // first frame.
    firstSceneLoaded_ = w.loadScene(options_.level ? std::string("startup") : firstScene());
    if (windowed) {
        prepareSceneTextures(w);
    }
}

std::string Game::notify(const std::string& body, const std::optional<std::string>& button,
                         const std::optional<std::string>& dataJson) {
    auto* sdk = SdkServices::find(*world_);
    // The cast fails when the run uses another kind of push service, and a missing SDK ends the
    // same way, with a reason and not a crash. An empty string means the notification was
    // delivered.
    auto* push = sdk ? dynamic_cast<LocalPushService*>(sdk->push()) : nullptr;
    if (!push) {
        return "no local push service in this run";
    }
    std::string why;
    auto n = makeNotification(body, button, dataJson, why);
    if (!n) {
        return why;
    }
    push->simulateOpened(std::move(*n));
    return {};
}

Game::~Game() {
    // The World also has to go before its data folder, because it owns the store whose file lies
    // there. Errors in the removal are ignored, as a destructor has nobody to report them to.
    world_.reset(); // before the device
    if (!ownDataDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(ownDataDir_, ec);
    }
}

bool Game::windowOpen() const {
    // True for an offscreen device as well. runWindow() uses device_ without a test, so it may be
    // called only when this holds.
    return device_ != nullptr;
}

void Game::runWindow() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double ranFor = 0;
    // The demo: the campaign's lines as it goes; once it is over the player has the game.
    std::optional<CampaignWatch> campaign;
    if (options_.campaign) {
        campaign.emplace(*world_);
        campaign->onLine = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
        };
    }
    while (!device_->quitRequested()) {
        auto now = Clock::now();
        // The frame gets the real time since the last pass, so game speed does not depend on the
        // frame rate. The first value is close to zero.
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        world_->frame(dt);
        // The over() test lets the false from afterFrame() be seen just once, so the autopilot is
        // switched off a single time and the game goes on for the player.
        if (campaign && !campaign->over() && !campaign->afterFrame()) {
            Autopilot::install(*world_).setEnabled(false);
        }
        ranFor += dt;
        // With both limits given, the one reached first ends the run. The seconds are real time
        // summed from the passes, not game time.
        if ((options_.seconds && ranFor >= *options_.seconds) ||
            (options_.frames && world_->time().frameCount() >= *options_.frames)) {
            break;
        }
    }
    finish();
}

void Game::finish() {
    if (auto* player = world_->find<RandomPlayer>()) {
        world_->log().line("random play: " + player->describe() + "; ended in scene '" +
                           world_->activeSceneName() + "'");
    }
    if (options_.screenshot) {
        std::string why = takeScreenshot(*world_, *options_.screenshot);
        if (!why.empty()) {
            std::fprintf(stderr, "furrowdale: --screenshot: %s\n", why.c_str());
        }
    }
}

std::filesystem::path Game::defaultContentDir() {
    return gameContentDir();
}

std::filesystem::path Game::contentDir() const {
    return options_.contentDir ? std::filesystem::path(*options_.contentDir) : defaultContentDir();
}

std::string Game::firstScene() const {
    // A level takes precedence over a named scene; its scene's name is the number from
    // sceneOfLevel() written as text.
    if (options_.level) {
        return std::to_string(furrowdale::sceneOfLevel(*options_.level));
    }
    return options_.scene.value_or("startup");
}

bool Game::levelCleared() const {
    auto* logic = world_->findObjectOfType<furrowdale::GameLogic>();
    return logic && logic->ClearCanvas && logic->ClearCanvas->activeSelf();
}

void Game::runHeadless() {
    // Campaign is tested before autoplay since both can be set. A frame or second limit turns off
    // both of these open-ended runs and gives a run of fixed length instead.
    if (options_.campaign && !options_.frames && !options_.seconds) {
        runCampaign(std::cout);
        finish();
        return;
    }
    if (options_.autoplay && !options_.frames && !options_.seconds) {
        runAutoplay();
        finish();
        return;
    }
    long frames = 1;
    // A frame count wins over seconds, and with neither a single frame runs. Seconds round up with
    // the same small allowance the driver uses: at 0.02 s a frame, 2 s gives 100 frames.
    if (options_.frames) {
        frames = *options_.frames;
    } else if (options_.seconds) {
        frames = static_cast<long>(std::ceil(*options_.seconds / options_.frameTime - 1e-4));
    }
    world_->step(static_cast<int>(frames), options_.frameTime);
    finish();
}

void Game::runAutoplay() {
    World& w = *world_;
    Autopilot& pilot = Autopilot::install(w);
    const auto framesFor = [&](double seconds) {
        return static_cast<long>(std::ceil(seconds / options_.frameTime));
    };
    const long cap = framesFor(kAutoplayLimitSeconds);
    long frame = 0;
    // The cap ends the loop for a pilot that does not finish, so the run comes to an end either
    // way.
    while (!pilot.finished() && frame < cap) {
        w.frame(options_.frameTime);
        ++frame;
    }
    // The clear or fail canvas comes up a moment after the level ends.
    w.step(static_cast<int>(framesFor(kAutoplayAfterSeconds)), options_.frameTime);
    w.log().line(std::string("autopilot: ") + (levelCleared() ? "level cleared" : "level not cleared") +
                 " after " + std::to_string(w.time().time()) + " s");
}

bool Game::runCampaign(std::ostream& out) {
    World& w = *world_;
    // Made before the first frame, so the coins and vehicles it starts from are those in the store
    // before the autopilot plays on.
    CampaignWatch watch(w);
    watch.onLine = [&out](const std::string& line) {
        out << line << '\n' << std::flush;
    };
    // A frame has to run before the watch looks, hence the test at the end of the loop.
    do {
        w.frame(options_.frameTime);
    } while (watch.afterFrame());
    campaignCleared_ = watch.cleared();
    return campaignCleared_;
}

void Game::runDriver(std::istream& in, std::ostream& out) {
    Driver driver(*world_, options_.frameTime);
    // These come after the built-in commands, so one registered here under an existing name would
    // replace it.
    addServiceCommands(driver, *world_);
    addAutopilotCommands(driver, *world_);
    driver.add("notify", [this](const std::vector<std::string>& a) -> std::string {
        // notify BODY [BUTTON [DATA-JSON]]
        if (a.empty() || a.size() > 3) {
            return "error usage: notify BODY [BUTTON [DATA]]";
        }
        std::optional<std::string> button, data;
        // A dash stands for no button, which makes it possible to give data without one, as the
        // arguments go by position.
        if (a.size() > 1 && a[1] != "-") {
            button = a[1];
        }
        if (a.size() > 2) {
            data = a[2];
        }
        std::string why = notify(a[0], button, data);
        return why.empty() ? "ok" : "error " + why;
    });
    std::string line;
    // The quit flag is tested before reading, so no further line is taken from the input after a
    // quit. The end of the input closes the loop too.
    while (!driver.quitRequested() && std::getline(in, line)) {
        // Flushed at once, because a script at the other end may wait for this answer before it
        // sends its next command.
        out << driver.execute(line) << '\n' << std::flush;
    }
}

} // namespace furrow::app
