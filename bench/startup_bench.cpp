// Start-up. BM_FirstFrame spawns the game in a window (SDL's offscreen driver does when there is
// no screen) and a bare SDL2 + GLES window program, each from exec to the line saying its first
// frame is presented, one after the other in every iteration; the counter "vs_bare" is the game
// over the bare window. "Warm" runs on a data folder whose cache is filled, "cold" on an empty one
// each time (a first start after installing). The pieces of start-up follow on their own: painting
// the interface atlas, the first frame's texture uploads, synthesising the sounds, opening the GL
// device; the atlas and the sounds again as a start finds them in the cache. BM_HeadlessAutoplay runs
// `--headless --autoplay --level 2` as a whole process; its counter "x_real_time" is the level's game time
// over the process's wall time.

#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/AssetCatalog.h"
#include "engine/core/DiskCache.h"
#include "engine/core/World.h"
#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuResources.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/UiAtlas.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace furrow;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// A child process's run: when a line containing `marker` came on its stderr (seconds after the
// spawn), its whole wall time, and every line it wrote there.
struct ChildRun {
    std::optional<double> markerSeconds;
    double wallSeconds = 0;
    int status = -1;
    std::vector<std::string> lines;
};

ChildRun runChild(const std::vector<std::string>& args, const std::string& marker) {
    ChildRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const auto& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return run;
    }
    FILE* in = fdopen(pipeFds[0], "r");
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, in)) {
        std::string line(buffer);
        if (!run.markerSeconds && line.find(marker) != std::string::npos) {
            run.markerSeconds = secondsSince(start);
        }
        run.lines.push_back(std::move(line));
    }
    std::fclose(in);
    waitpid(pid, &run.status, 0);
    run.wallSeconds = secondsSince(start);
    return run;
}

// A data folder of the benchmark's own, emptied on request.
struct DataFolder {
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "furrow-startup-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : std::string{};
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    void empty() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
            std::filesystem::remove_all(entry.path(), ec);
        }
    }
    std::string path;
};

std::vector<std::string> gameWindowArgs(const DataFolder& data) {
    return {FURROW_GAME_BINARY, "--frames", "1", "--no-ads", "--data-dir", data.path};
}

void reportFailure(benchmark::State& state, const char* what, const ChildRun& run) {
    std::string why = std::string(what) + " did not report its first frame";
    if (!run.lines.empty()) {
        why += ": " + run.lines.back();
    }
    state.SkipWithError(why.c_str());
}

void firstFrame(benchmark::State& state, bool warm) {
    // Without a screen, SDL's offscreen driver gives both programs their window.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    DataFolder data;
    if (warm) {
        runChild(gameWindowArgs(data), "first frame presented"); // fills the cache
    }
    double game = 0, bare = 0;
    for (auto _ : state) {
        if (!warm) {
            data.empty();
        }
        ChildRun b = runChild({FURROW_BARE_WINDOW}, "first frame presented");
        ChildRun g = runChild(gameWindowArgs(data), "first frame presented");
        if (!b.markerSeconds) {
            reportFailure(state, "the bare window", b);
            break;
        }
        if (!g.markerSeconds) {
            reportFailure(state, "the game", g);
            break;
        }
        bare += *b.markerSeconds;
        game += *g.markerSeconds;
        state.SetIterationTime(*g.markerSeconds);
    }
    using benchmark::Counter;
    state.counters["game_ms"] = Counter(game * 1000, Counter::kAvgIterations);
    state.counters["bare_ms"] = Counter(bare * 1000, Counter::kAvgIterations);
    state.counters["vs_bare"] = bare > 0 ? game / bare : 0;
}

void BM_FirstFrameWarm(benchmark::State& state) {
    firstFrame(state, true);
}
BENCHMARK(BM_FirstFrameWarm)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstFrameCold(benchmark::State& state) {
    firstFrame(state, false);
}
BENCHMARK(BM_FirstFrameCold)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole process: start-up, the level played by the autopilot, the end. The data folder is
// one a player has had for a while (made by a first run that is not counted).
void BM_HeadlessAutoplay(benchmark::State& state) {
    DataFolder data;
    const std::vector<std::string> args{FURROW_GAME_BINARY, "--headless", "--autoplay", "--level", "2",
                                        "--no-ads",         "--data-dir", data.path};
    runChild(args, "");
    double wall = 0, played = 0;
    for (auto _ : state) {
        ChildRun run = runChild(args, "autopilot: level cleared after ");
        if (!run.markerSeconds || run.status != 0) {
            state.SkipWithError("level 2 was not cleared");
            break;
        }
        for (const auto& line : run.lines) {
            if (auto at = line.find("level cleared after "); at != std::string::npos) {
                played += std::strtod(line.c_str() + at + 20, nullptr);
            }
        }
        wall += run.wallSeconds;
        state.SetIterationTime(run.wallSeconds);
    }
    state.counters["x_real_time"] = wall > 0 ? played / wall : 0;
}
BENCHMARK(BM_HeadlessAutoplay)->UseManualTime()->Unit(benchmark::kMillisecond);

// One device for the pieces that draw: SDL's video is process-wide.
GraphicsDevice* sharedDevice() {
    static std::unique_ptr<GraphicsDevice> device = [] {
        DisplayOptions o;
        o.mode = DisplayMode::Offscreen;
        std::string error;
        return GraphicsDevice::create(o, error);
    }();
    return device.get();
}

void BM_GlDeviceOpen(benchmark::State& state) {
    for (auto _ : state) {
        DisplayOptions o;
        o.mode = DisplayMode::Offscreen;
        std::string error;
        auto device = GraphicsDevice::create(o, error);
        if (!device) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(device.get());
    }
}
BENCHMARK(BM_GlDeviceOpen)->Unit(benchmark::kMillisecond);

void BM_AtlasPainting(benchmark::State& state) {
    AssetCatalog catalog;
    RenderAssets assets(catalog);
    for (auto _ : state) {
        UiAtlas atlas(assets);
        atlas.publish(); // waits for the sprites
        benchmark::DoNotOptimize(atlas.white());
    }
}
BENCHMARK(BM_AtlasPainting)->Unit(benchmark::kMillisecond);

// As a start finds it: the painted sprites in the disk cache.
void BM_AtlasFromCache(benchmark::State& state) {
    DataFolder data;
    AssetCatalog catalog;
    RenderAssets assets(catalog);
    assets.setTextureCache(TextureCache(DiskCache(data.path)));
    { UiAtlas first(assets); } // paints and keeps the sprites
    for (auto _ : state) {
        UiAtlas atlas(assets);
        atlas.publish(); // waits for the sprites
        benchmark::DoNotOptimize(atlas.white());
    }
}
BENCHMARK(BM_AtlasFromCache)->Unit(benchmark::kMillisecond);

// The interface atlas and the ground and wood textures that the start-up scene draws with.
void BM_FirstFrameTextureUploads(benchmark::State& state) {
    if (!sharedDevice()) {
        state.SkipWithError("no graphics device");
        return;
    }
    AssetCatalog catalog;
    RenderAssets assets(catalog);
    UiAtlas atlas(assets);
    atlas.publish();
    const std::vector<std::string> names{UiAtlas::kTexture, "grass", "furrows", "crop_rows",
                                         "gravel",          "noise", "wood"};
    for (const auto& name : names) {
        assets.texture(name); // drawn beforehand: only the uploads are timed
    }
    for (auto _ : state) {
        GlState gl;
        GpuResources gpu(assets, gl, 0);
        for (const auto& name : names) {
            benchmark::DoNotOptimize(gpu.texture(name));
        }
        glFinish();
    }
}
BENCHMARK(BM_FirstFrameTextureUploads)->Unit(benchmark::kMillisecond);

void BM_SoundSynthesis(benchmark::State& state) {
    for (auto _ : state) {
        for (auto name : builtInClipNames()) {
            benchmark::DoNotOptimize(synthesizeClip(name).samples.data());
        }
    }
}
BENCHMARK(BM_SoundSynthesis)->Unit(benchmark::kMillisecond);

// Every clip as a run with sound makes it once the cache holds it.
void BM_SoundsFromCache(benchmark::State& state) {
    DataFolder data;
    const DiskCache cache(data.path);
    auto makeAll = [&] {
        World world;
        registerAudioAssets(world, ClipSounds::Heard, cache);
        for (auto name : builtInClipNames()) {
            benchmark::DoNotOptimize(AudioLibrary::of(world).find(name).get());
        }
    };
    makeAll(); // composes and keeps them
    for (auto _ : state) {
        makeAll();
    }
}
BENCHMARK(BM_SoundsFromCache)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
