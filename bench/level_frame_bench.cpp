// A frame of the game's own level scenes as a player sees them, on an offscreen 1280 x 720 frame:
// the cultivation scene "2" (600 field pieces) against the harvest scene "8" (576 corn stalks,
// each a trigger with its own animator). Simulation, render submission and presentation are timed
// apart; draw calls and instances come from the renderer's counters. Compare in one run:
// - scene 8 against scene 2, the vehicle standing at the start and under the autopilot (in the
//   field after the warm-up, stalks falling as they are cut in scene 8);
// - scene 8 with its corn against scene 8 with the corn switched off: what the stalks cost.
#include "app/Game.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/World.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace furrow;

constexpr float kFrame = 1.0f / 60;
// Game time before measuring: the level has started, and the autopilot is at work in the field.
constexpr float kWarmUpSeconds = 30;

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

std::filesystem::path dataFolder() {
    static const std::filesystem::path dir = [] {
        auto d =
            std::filesystem::temp_directory_path() / ("furrow_level_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// range(0): the level (2 or 8); range(1): 1 with the autopilot driving; range(2): 0 with the corn
// field's stalks switched off.
void BM_LevelFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    app::Options o;
    o.headless = true;
    o.level = level;
    o.noAds = true;
    o.seed = 7;
    o.frameTime = kFrame;
    o.dataDir = (dataFolder() / std::to_string(level)).string();
    // An offscreen device that draws only when asked: the benchmark draws each frame itself.
    o.screenshot = (dataFolder() / "unused.png").string();
    app::Game game(o);
    World& w = game.world();
    w.log().setEcho(false);
    auto* renderer = w.find<Renderer>();
    if (!game.started() || !renderer || !renderer->device()) {
        state.SkipWithError("level scene or offscreen device not available");
        return;
    }
    if (state.range(2) == 0) {
        if (Object* stalks = w.activeScene().findPath("CornField/Stalks")) {
            stalks->setActive(false);
        }
    }
    if (state.range(1)) {
        app::Autopilot::install(w).setEnabled(true);
    }
    w.step(static_cast<int>(kWarmUpSeconds / kFrame), kFrame);
    for (int i = 0; i < 3; ++i) { // uploads out of the way
        renderer->drawFrame(w);
        renderer->present();
    }
    double sim = 0, submit = 0, present = 0;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        w.frame(kFrame);
        sim += since(t);
        t = std::chrono::steady_clock::now();
        renderer->drawFrame(w);
        submit += since(t);
        t = std::chrono::steady_clock::now();
        renderer->present(); // waits for the frame to finish drawing
        present += since(t);
    }
    const RenderStats& stats = renderer->lastFrameStats();
    using benchmark::Counter;
    state.counters["sim_ms"] = Counter(sim, Counter::kAvgIterations);
    state.counters["submit_ms"] = Counter(submit, Counter::kAvgIterations);
    state.counters["present_ms"] = Counter(present, Counter::kAvgIterations);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
}

} // namespace

BENCHMARK(BM_LevelFrame)
    ->ArgNames({"level", "autopilot", "corn"})
    ->Args({2, 0, 1})
    ->Args({8, 0, 1})
    ->Args({8, 0, 0})
    ->Args({2, 1, 1})
    ->Args({8, 1, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
