// A frame of a field scene, split into simulation, render submission and presentation: 600
// field pieces sharing one mesh and material, 30 decorative objects, a vehicle that drives and
// turns its wheels, on an offscreen 1280 x 720 frame. Draw calls and state changes come from
// the renderer's counters. Compare instanced against one call per object, and 10 against 600
// pieces, in one run.

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameScene.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLook.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using namespace furrow;

class BenchDriving : public Behaviour {
  public:
    void update() override {
        float dt = world().time().deltaTime();
        z = z > 12 ? -12 : z + 4 * dt;
        transform().setLocalPosition({0, 0.6f, z});
        spin += 360 * dt;
        for (const auto& w : object().children()) {
            if (w->name() == "Wheel") {
                w->transform().setLocalEulerAngles({spin, 0, 0});
            }
        }
    }
    float z = 0, spin = 0;
};

// One device for the whole run: SDL's video is process-wide and a context is slow to make.
GraphicsDevice* sharedDevice(std::string& error) {
    static std::unique_ptr<GraphicsDevice> device = [&] {
        DisplayOptions o;
        o.mode = DisplayMode::Offscreen;
        o.width = 1280;
        o.height = 720;
        return GraphicsDevice::create(o, error);
    }();
    return device.get();
}

MeshRenderer& mesh(Scene& s, const char* name, const char* meshName, const char* material, Vec3 pos,
                   Vec3 scale, Object* parent = nullptr) {
    Object& o = s.createObject(name, parent);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale(scale);
    auto* r = o.addComponent<MeshRenderer>();
    r->mesh.name = meshName;
    r->setSharedMaterial(material);
    return *r;
}

void buildField(Scene& s, int pieces) {
    mesh(s, "Ground", "plane", "grass", {0, 0, 0}, {300, 1, 300}).ownMaterial().textureScale = {75, 75};
    Object& field = s.createObject("Field");
    for (int i = 0; i < pieces; ++i) {
        float x = static_cast<float>(i % 30) - 14.5f, z = static_cast<float>(i / 30) - 9.5f;
        mesh(s, "Piece", "grid_furrows", "soil", {x, 0.01f, z}, {0.98f, 1, 0.98f}, &field);
    }
    // 30 decorative objects: ten trees of two parts, five posts, five bales.
    for (int i = 0; i < 10; ++i) {
        float x = -20 + 4.0f * static_cast<float>(i);
        mesh(s, "Trunk", "cylinder", "brown", {x, 0.75f, 16}, {0.4f, 1.5f, 0.4f});
        mesh(s, "Crown", "cone", "green", {x, 3, 16}, {2.2f, 3, 2.2f});
    }
    for (int i = 0; i < 5; ++i) {
        mesh(s, "Post", "box", "wood", {-17.0f, 0.6f, -8.0f + 4.0f * static_cast<float>(i)},
             {0.2f, 1.2f, 0.2f});
        mesh(s, "Bale", "cylinder", "yellow", {18.0f, 0.6f, -8.0f + 4.0f * static_cast<float>(i)},
             {1.2f, 1.2f, 1.2f});
    }
    Object& vehicle = s.createObject("Vehicle");
    vehicle.addComponent<BenchDriving>();
    mesh(s, "Body", "box", "red", {0, 0.3f, 0}, {1.6f, 1.0f, 2.6f}, &vehicle);
    for (int i = 0; i < 4; ++i) {
        mesh(s, "Wheel", "wheel", "tyre", {i % 2 ? 0.9f : -0.9f, -0.1f, i < 2 ? 0.9f : -0.9f}, {1, 1, 1},
             &vehicle);
    }
    Object& cam = s.createObject("Main Camera");
    cam.transform().setLocalPosition({0, 9, -22});
    cam.transform().lookAt({0, 0, 0});
    cam.addComponent<Camera>();
    Object& sun = s.createObject("Sun");
    sun.transform().setLocalEulerAngles({50, 30, 0});
    sun.addComponent<Light>();
    setSkyMaterial(s, "sky_day");
    s.settings()["fog"] = {{"start", 60}, {"end", 220}};
}

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// range(0): field pieces; range(1): 1 instanced, 0 one call per object.
void BM_FieldFrame(benchmark::State& state) {
    std::string error;
    GraphicsDevice* device = sharedDevice(error);
    if (!device) {
        state.SkipWithError(("no OpenGL ES 3 context: " + error).c_str());
        return;
    }
    World world;
    world.log().setEcho(false);
    Renderer& renderer = installRenderer(world, device);
    renderer.setInstancing(state.range(1) != 0);
    // The benchmark runs the render phase itself, to time its parts apart.
    world.removeSystem(renderer);
    buildField(world.startEmptyScene("bench"), static_cast<int>(state.range(0)));
    for (int i = 0; i < 3; ++i) { // uploads and first starts out of the way
        world.frame(1.0f / 60);
        renderer.drawFrame(world);
        renderer.present();
    }
    double sim = 0, submit = 0, present = 0;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        world.frame(1.0f / 60);
        sim += since(t);
        t = std::chrono::steady_clock::now();
        renderer.drawFrame(world);
        submit += since(t);
        t = std::chrono::steady_clock::now();
        renderer.present(); // waits for the frame to finish drawing
        present += since(t);
    }
    const RenderStats& stats = renderer.lastFrameStats();
    using benchmark::Counter;
    state.counters["sim_ms"] = Counter(sim, Counter::kAvgIterations);
    state.counters["submit_ms"] = Counter(submit, Counter::kAvgIterations);
    state.counters["present_ms"] = Counter(present, Counter::kAvgIterations);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["state_changes"] = stats.stateChanges;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
}

// Our own part of submission: walking the scenes for renderers, matrices composed on the way.
void BM_CollectFrameScene(benchmark::State& state) {
    World world;
    world.log().setEcho(false);
    installRenderer(world, nullptr);
    buildField(world.startEmptyScene("bench"), static_cast<int>(state.range(0)));
    world.frame(1.0f / 60);
    FrameScene scene;
    for (auto _ : state) {
        scene.collect(world);
        benchmark::DoNotOptimize(scene.items.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(scene.items.size()));
}

} // namespace

FURROW_TYPE(BenchDriving) {}

BENCHMARK(BM_FieldFrame)
    ->ArgNames({"pieces", "instanced"})
    ->Args({600, 1})
    ->Args({600, 0})
    ->Args({10, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectFrameScene)->Arg(600)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
