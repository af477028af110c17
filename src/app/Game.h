#pragma once

#include "app/Options.h"
#include "engine/core/World.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace furrow {
class GraphicsDevice;
}

namespace furrow::app {

struct ServiceSettings;

// One run of the game: the World with every engine service installed, the store opened and the
// first scene requested.
class Game {
  public:
    explicit Game(const Options& options);
    ~Game();

    World& world() { return *world_; }
    const Options& options() const { return options_; }
    // False when the first scene could not be loaded (the log says why).
    bool started() const { return started_; }

    // A window was asked for and could be opened; under a video driver without a screen (SDL's
    // offscreen driver) its frames are drawn off screen all the same.
    bool windowOpen() const;
    // Real-time frames until the window closes (or --seconds / --frames).
    void runWindow();
    // Headless: frames of the configured length for --frames / --seconds (one frame when neither).
    void runHeadless();
    // --autoplay without a length: frames until the autopilot says the level is over, then a
    // few seconds for its canvas (at most kAutoplayLimitSeconds of game time).
    void runAutoplay();
    static constexpr double kAutoplayLimitSeconds = 1800;
    static constexpr double kAutoplayAfterSeconds = 2;
    // The level's clear canvas is up.
    bool levelCleared() const;
    // --autoplay --campaign, headless: frames until the campaign is over, one line per level on
    // `out`; true when level 50 was cleared.
    bool runCampaign(std::ostream& out);
    bool campaignCleared() const { return campaignCleared_; }
    // The automation driver until `quit` or the end of input.
    void runDriver(std::istream& in, std::ostream& out);

    // Simulates the player opening a push notification; an error message, or empty.
    std::string notify(const std::string& body, const std::optional<std::string>& button,
                       const std::optional<std::string>& dataJson);

    static std::filesystem::path defaultContentDir();
    std::filesystem::path contentDir() const;

  private:
    // The World with its store and the services that need no graphics device; the first scene
    // (the start-up one for a level) loaded, and for a window its textures started.
    void setUpWorld(const ServiceSettings& settings, const std::filesystem::path& dataDir, bool windowed);
    std::string firstScene() const;
    // What every run does at its end (--screenshot).
    void finish();

    Options options_;
    // A campaign's own data folder, made for the run and removed after it (empty otherwise).
    std::filesystem::path ownDataDir_;
    std::unique_ptr<GraphicsDevice> device_; // outlives world_
    std::unique_ptr<World> world_;
    bool firstSceneLoaded_ = false;
    bool started_ = false;
    bool campaignCleared_ = false;
};

} // namespace furrow::app
