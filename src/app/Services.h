#pragma once
// Wires the engine services into a World for one run, and the driver commands that reach them.
// The one place that knows every module; the game layer never installs services itself.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {
class ContentReader;
class GraphicsDevice;
class World;
} // namespace furrow

namespace furrow::app {

class Driver;
struct Options;

// Where the run's sound goes.
enum class AudioChoice {
    None,     // headless: nothing is heard
    Device,   // the system's audio device (windowed runs)
    WaveFile, // mixed into a .wav file (--audio-wave)
};

struct ServiceSettings {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;
    // The game's settings file, then the player's own (--config) over it.
    std::filesystem::path baseConfig;
    std::optional<std::filesystem::path> configFile;
    // The app package's files (Android assets). When set, scenes, templates and both settings
    // files are read through it, the files' paths taken inside it; else from the folders above.
    std::shared_ptr<const ContentReader> packaged;
    bool noAds = false;
    // Null for runs that draw nothing; the renderer's asset names are there either way.
    GraphicsDevice* device = nullptr;
    // Draw in the frame's render phase (a window); otherwise only when a screenshot is asked for.
    // A window also gets the keyboard, mouse, touch and gamepad input and the desktop's hooks.
    bool drawEachFrame = false;
    AudioChoice audio = AudioChoice::None;
    std::filesystem::path audioWave; // with AudioChoice::WaveFile
};

// The names of every generated asset (the sounds without their samples), so scene files can be
// checked against them.
void registerAssets(World& world);
// Everything a run needs, in two halves. First what needs no graphics device, so a start can
// install it while the device opens: assets, scene files, motion, physics, input, audio, the
// offline ad networks, analytics and push.
void installWorldServices(World& world, const ServiceSettings& settings);
// Then the renderer (with a null device, its asset names only) and the platform's device; with a
// device, the drawing of interface, effects, toasts and ads, and for a window its input and the
// desktop's hooks.
void installDeviceServices(World& world, const ServiceSettings& settings);
// Both halves, one after the other.
void installServices(World& world, const ServiceSettings& settings);
// The textures that the mesh renderers of the scene loadScene prepared name (their materials'
// main textures), before the scene is built.
std::vector<std::string_view> loadedSceneTextures(const World& world);
// Starts making them, so that the scene's first frame finds them made: a start reads them while
// the device opens.
void prepareSceneTextures(World& world);
void addServiceCommands(Driver& driver, World& world);
// Writes the current frame to a PNG file; the reason when it cannot.
std::string takeScreenshot(World& world, const std::string& path);
// Loads every scene and template under contentDir; the faults, empty when all is well.
std::vector<std::string> checkContentFolder(const std::filesystem::path& contentDir);

} // namespace furrow::app
