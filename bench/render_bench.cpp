// A frame of a field scene, split into simulation, render submission and presentation: 600
// field pieces sharing one mesh and material, a road, 30 decorative objects, a vehicle that drives and
// turns its wheels, and a full driving interface (panels, texts that change every frame, stars,
// toggles, pedals, wheel, fills), on an offscreen 1280 x 720 frame. Draw calls and state changes
// come from the renderer's counters. Compare instanced against one call per object, 10 against
// 600 pieces, with against without the interface, and with against without the sun's shadows
// (the decorations and the vehicle casting), in one run; BM_InterfaceBatch is the
// interface's share of submission on its own (layout, glyphs, vertices; no GL).
// What the look costs, in the same run: samples per pixel of the frame, anisotropic filtering
// of world textures, and the look's surfaces (ground mottling, highlights) against plain ones;
// the "plain" row (one sample, no anisotropy, plain surfaces) is the frame as it was drawn
// before shaped machines and textured ground.

#include "engine/core/AssetCatalog.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameScene.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLook.h"
#include "engine/render/TexturePatterns.h"
#include "engine/render/UiDrawing.h"
#include "engine/render/VertexBatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <unistd.h>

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

// With `shadows` the decorations and the vehicle cast shadows (the sun's depth pass runs).
void buildField(Scene& s, int pieces, bool shadows = false) {
    mesh(s, "Ground", "plane", "grass", {0, 0, 0}, {300, 1, 300}).ownMaterial().textureScale = {75, 75};
    // A dirt road beside the field into the distance, seen at a low angle.
    mesh(s, "Road", "plane", "dirt_road", {-19, 0.02f, 60}, {5, 1, 180}).ownMaterial().textureScale = {1, 36};
    Object& field = s.createObject("Field");
    for (int i = 0; i < pieces; ++i) {
        float x = static_cast<float>(i % 30) - 14.5f, z = static_cast<float>(i / 30) - 9.5f;
        mesh(s, "Piece", "grid_furrows", "soil", {x, 0.01f, z}, {0.98f, 1, 0.98f}, &field);
    }
    // 30 decorative objects: ten trees of two parts, five posts, five bales.
    for (int i = 0; i < 10; ++i) {
        float x = -20 + 4.0f * static_cast<float>(i);
        mesh(s, "Trunk", "cylinder", "brown", {x, 0.75f, 16}, {0.4f, 1.5f, 0.4f}).castShadows = shadows;
        mesh(s, "Crown", "cone", "green", {x, 3, 16}, {2.2f, 3, 2.2f}).castShadows = shadows;
    }
    for (int i = 0; i < 5; ++i) {
        mesh(s, "Post", "box", "wood", {-17.0f, 0.6f, -8.0f + 4.0f * static_cast<float>(i)},
             {0.2f, 1.2f, 0.2f})
            .castShadows = shadows;
        mesh(s, "Bale", "cylinder", "yellow", {18.0f, 0.6f, -8.0f + 4.0f * static_cast<float>(i)},
             {1.2f, 1.2f, 1.2f})
            .castShadows = shadows;
    }
    Object& vehicle = s.createObject("Vehicle");
    vehicle.addComponent<BenchDriving>();
    mesh(s, "Body", "box", "red", {0, 0.3f, 0}, {1.6f, 1.0f, 2.6f}, &vehicle).castShadows = shadows;
    for (int i = 0; i < 4; ++i) {
        mesh(s, "Wheel", "wheel", "tyre", {i % 2 ? 0.9f : -0.9f, -0.1f, i < 2 ? 0.9f : -0.9f}, {1, 1, 1},
             &vehicle)
            .castShadows = shadows;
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

// The driving screen of a level: 46 graphics on one canvas.
class BenchHud : public Behaviour {
  public:
    void update() override {
        seconds += world().time().deltaTime();
        if (timer) {
            timer->text = "Time " + std::to_string(static_cast<int>(seconds * 100));
        }
        if (fuel) {
            fuel->fillAmount = 0.5f + 0.5f * std::sin(seconds);
        }
    }
    float seconds = 0;
    Text* timer = nullptr;
    Image* fuel = nullptr;
};

Object& uiRect(Scene& s, Object& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    Object& o = s.createObject(name, &parent);
    auto* rt = o.addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}
Image& uiImage(Scene& s, Object& parent, const char* name, const char* sprite, Vec2 anchor, Vec2 pos,
               Vec2 size, Color c = {1, 1, 1, 1}) {
    auto* img = uiRect(s, parent, name, anchor, pos, size).addComponent<Image>();
    img->sprite.name = sprite;
    img->color = c;
    return *img;
}
Text& uiText(Scene& s, Object& parent, const char* name, const char* text, int size,
             TextAlignment a = TextAlignment::Center) {
    Object& o = s.createObject(name, &parent);
    o.addComponent<RectTransform>()->fillParent();
    auto* t = o.addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = a;
    t->color = {1, 1, 1, 1};
    return *t;
}

void buildUi(Scene& s) {
    Object& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    auto* hud = canvas.addComponent<BenchHud>();
    Image& bar = uiImage(s, canvas, "Top Bar", "panel", {0.5f, 1}, {0, -10}, {1200, 90}, {0, 0, 0, 0.5f});
    uiText(s, bar.object(), "Level", "Level 12", 34, TextAlignment::Left);
    hud->timer = &uiText(s, bar.object(), "Timer", "Time 0", 34, TextAlignment::Right);
    for (int i = 0; i < 3; ++i) {
        uiImage(s, bar.object(), "Star", i < 2 ? "star_filled" : "star_empty", {0.5f, 0.5f},
                {-60.0f + 60.0f * static_cast<float>(i), 0}, {52, 52});
    }
    const char* toggles[] = {"sound_on", "music_on"};
    for (int i = 0; i < 2; ++i) {
        Image& t = uiImage(s, canvas, "Toggle", toggles[i], {1, 1},
                           {-20.0f - 90.0f * static_cast<float>(i), -120}, {80, 80});
        t.object().addComponent<Toggle>();
    }
    Image& pause = uiImage(s, canvas, "Pause", "button", {0, 1}, {20, -120}, {160, 70}, {0.3f, 0.6f, 1, 1});
    pause.object().addComponent<Button>();
    uiText(s, pause.object(), "Label", "Pause", 28);
    const char* pedals[] = {"pedal_brake", "pedal_gas"};
    for (int i = 0; i < 2; ++i) {
        Image& p = uiImage(s, canvas, "Pedal", pedals[i], {1, 0},
                           {-200.0f + 150.0f * static_cast<float>(i), 30}, {120, 200});
        p.object().addComponent<HoldButton>();
    }
    uiImage(s, canvas, "Wheel", "steering_wheel", {0, 0}, {30, 30}, {260, 260})
        .object()
        .addComponent<HoldButton>();
    for (int i = 0; i < 2; ++i) {
        Image& a = uiImage(s, canvas, "Arrow", "arrow", {0, 0}, {320.0f + 130.0f * static_cast<float>(i), 40},
                           {110, 110});
        a.object().transform().setLocalScale({i == 0 ? -1.0f : 1.0f, 1, 1});
        a.object().addComponent<HoldButton>();
    }
    const char* modes[] = {"mode_touch_on", "mode_tilt", "mode_steer"};
    for (int i = 0; i < 3; ++i) {
        uiImage(s, canvas, "Mode", modes[i], {0.5f, 0}, {-110.0f + 110.0f * static_cast<float>(i), 20},
                {96, 96})
            .object()
            .addComponent<Button>();
    }
    Image& gauge =
        uiImage(s, canvas, "Fuel Back", "circle", {1, 0.5f}, {-30, 60}, {140, 140}, {0, 0, 0, 0.4f});
    hud->fuel =
        &uiImage(s, gauge.object(), "Fuel", "circle", {0.5f, 0.5f}, {0, 0}, {120, 120}, {1, 0.8f, 0.2f, 1});
    hud->fuel->fillMethod = FillMethod::Radial;
    uiText(s, gauge.object(), "Label", "Fuel", 24);
    Image& progress =
        uiImage(s, canvas, "Progress Back", "button", {0.5f, 1}, {0, -120}, {500, 40}, {0, 0, 0, 0.4f});
    Image& fill = uiImage(s, progress.object(), "Progress", "button", {0, 0.5f}, {0, 0}, {500, 40},
                          {0.3f, 0.9f, 0.3f, 1});
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0.6f;
    uiText(s, progress.object(), "Label", "Field 60%", 24);
    for (int i = 0; i < 12; ++i) { // the level list behind a pause panel, hidden most of the time
        uiImage(s, canvas, "Dot", "circle", {0, 0.5f}, {20.0f + 24.0f * static_cast<float>(i), 0}, {16, 16},
                {1, 1, 1, 0.6f});
    }
    uiText(s, canvas, "Hint", "Drive to the plough and attach it", 30, TextAlignment::Top);
}

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// The shared device and a renderer that the benchmark drives itself (it runs the render phase on
// its own, to time its parts apart); null, with the run skipped, where there is no GL.
Renderer* installBenchRenderer(benchmark::State& state, World& world) {
    std::string error;
    GraphicsDevice* device = sharedDevice(error);
    if (!device) {
        state.SkipWithError(("no OpenGL ES 3 context: " + error).c_str());
        return nullptr;
    }
    world.log().setEcho(false);
    Renderer& renderer = installRenderer(world, device);
    world.removeSystem(renderer);
    return &renderer;
}

// Every built-in material without the look's surfaces: no ground mottling, no highlights.
void usePlainSurfaces(RenderAssets& assets) {
    for (const auto& [name, material] : builtinMaterials()) {
        Material plain = material;
        plain.surface = {};
        assets.defineMaterial(name, plain);
    }
}

// range(0): field pieces; range(1): 1 instanced, 0 one call per object; range(2): 1 with the
// interface; range(3): 1 with shadows; range(4): samples per pixel; range(5): anisotropic
// filtering (1: off); range(6): 1 with the look's surfaces, 0 plain ones.
void BM_FieldFrame(benchmark::State& state) {
    World world;
    Renderer* bench = installBenchRenderer(state, world);
    if (!bench) {
        return;
    }
    Renderer& renderer = *bench;
    renderer.setInstancing(state.range(1) != 0);
    renderer.device()->setOffscreenSamples(static_cast<int>(state.range(4)));
    renderer.setAnisotropy(static_cast<float>(state.range(5)));
    if (!state.range(6)) {
        usePlainSurfaces(renderer.assets());
    }
    Scene& scene = world.startEmptyScene("bench");
    buildField(scene, static_cast<int>(state.range(0)), state.range(3) != 0);
    if (state.range(2)) {
        installUiDrawing(world, renderer);
        buildUi(scene);
    }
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
    state.counters["samples"] = renderer.device()->offscreenSamples();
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

// The interface alone, into a vertex batch as the renderer's screen pass does.
void BM_InterfaceBatch(benchmark::State& state) {
    World world;
    Renderer* bench = installBenchRenderer(state, world);
    if (!bench) {
        return;
    }
    Renderer& renderer = *bench;
    UiDrawing& ui = installUiDrawing(world, renderer);
    buildUi(world.startEmptyScene("bench"));
    world.frame(1.0f / 60);
    VertexBatch batch;
    for (auto _ : state) {
        world.frame(1.0f / 60);
        batch.clear();
        ui.draw2D(world, renderer.device()->frameSize(), batch);
        benchmark::DoNotOptimize(batch.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(batch.vertices().size());
    state.counters["texture_runs"] = static_cast<double>(batch.runs().size());
}

// Start-up's share of the textures: every built-in pattern as a first frame asks for it, drawn
// (range(0) = 0) or read back from the disk cache (1). No GL: pixels only.
void BM_TexturesOnFirstUse(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("furrow-bench-textures-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::remove_all(folder);
    auto all = [&](const TextureCache& cache) {
        AssetCatalog catalog;
        RenderAssets assets(catalog);
        assets.setTextureCache(cache);
        std::size_t bytes = 0;
        for (const auto& pattern : texturePatterns()) {
            bytes += assets.texture(pattern.name)->image.pixels.size();
        }
        return bytes;
    };
    if (cached) {
        all(TextureCache(folder)); // fills the cache
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(all(cached ? TextureCache(folder) : TextureCache()));
    }
    state.counters["textures"] = static_cast<double>(texturePatterns().size());
    std::filesystem::remove_all(folder);
}

} // namespace

FURROW_TYPE(BenchDriving) {}
FURROW_TYPE(BenchHud) {}

// The look's defaults: one sample off screen, 4x anisotropic filtering, the look's surfaces.
void lookDefaults(benchmark::internal::Benchmark* b) {
    b->ArgNames({"pieces", "instanced", "ui", "shadows", "samples", "aniso", "look"});
    b->Args({600, 1, 1, 0, 1, 4, 1});
    b->Args({600, 1, 1, 1, 1, 4, 1});
    b->Args({600, 1, 0, 0, 1, 4, 1});
    b->Args({600, 0, 1, 0, 1, 4, 1});
    b->Args({10, 1, 1, 0, 1, 4, 1});
    // The look's parts one at a time, and the plain frame, in the largest scene with shadows.
    b->Args({600, 1, 1, 1, 4, 4, 1});
    b->Args({600, 1, 1, 1, 1, 8, 1});
    b->Args({600, 1, 1, 1, 1, 1, 1});
    b->Args({600, 1, 1, 1, 1, 4, 0});
    b->Args({600, 1, 1, 1, 1, 1, 0});
    b->Args({10, 1, 1, 0, 1, 1, 0});
}
BENCHMARK(BM_FieldFrame)->Apply(lookDefaults)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectFrameScene)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InterfaceBatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TexturesOnFirstUse)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
