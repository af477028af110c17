#pragma once

#include <optional>
#include <string>
#include <vector>

namespace furrow::app {

// What the command line asked for.
struct Options {
    bool headless = false;
    bool drive = false;
    bool checkContent = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> scene;
    std::optional<int> level;
    std::optional<double> seconds;
    std::optional<long> frames;
    float frameTime = 1.0f / 60.0f;
    // Size of the window or the offscreen frame in pixels (a phone's landscape screen: 800x360).
    int width = 1280;
    int height = 720;
    std::optional<int> samples; // per pixel; unset: the display's own default
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::string> screenshot;
    std::optional<unsigned> seed;
    std::optional<std::string> configFile;
    bool noAds = false;
    // The autopilot plays the level (docs/DRIVER.md).
    bool autoplay = false;
    // With autoplay: the whole game from the start-up screen, level 1 to 50 (docs/DRIVER.md).
    bool campaign = false;
    // A player with no plan taps and holds at random (soak runs; repeats with --seed).
    bool randomPlay = false;
    bool events = false;
    // Sound mixed into this .wav file instead of the audio device (checks, recordings).
    std::optional<std::string> audioWave;
    // A simulated push notification that the player opens once the game runs.
    std::optional<std::string> notifyBody;
    std::optional<std::string> notifyButton;
    std::optional<std::string> notifyData;
};

struct ParseResult {
    Options options;
    std::string error; // empty when the line was fine
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usageLine();
std::string helpText();

} // namespace furrow::app
