// Creating and starting a scene of 2,000 objects from a scene file, against building the same
// objects in code. The fixture files are generated into a temporary folder at start-up.
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/scene/SceneFileSource.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace furrow::bench {

// Times three ways to get the same 2,000-object load running: through scene files, through the
// file-preparing step alone, and through direct calls in code. Content writes a fully spelled-out
// scene and a template grid once per process, and makeWorld points a World at that folder.
// loadAndStart then loads one of them by name and runs a frame in each iteration, while the
// in-code benchmark repeats the field values of piece() by hand. The two component types exist to
// give the loader numbers, vectors, lists, references, strings and colours to fill in.
struct SceneBenchSpinner : Behaviour {
    float speed = 0;
    Vec3 axis;
    std::vector<int> steps;
    Ref<Object> target;
};
struct SceneBenchLabel : Component {
    std::string label;
    Color tint;
};

// These strings are the keys that piece() writes into the JSON, so a field renamed here must be
// renamed there too.
FURROW_TYPE(SceneBenchSpinner) {
    t.field("speed", &SceneBenchSpinner::speed);
    t.field("axis", &SceneBenchSpinner::axis);
    t.field("steps", &SceneBenchSpinner::steps);
    t.field("target", &SceneBenchSpinner::target);
}
FURROW_TYPE(SceneBenchLabel) {
    t.field("label", &SceneBenchLabel::label);
    t.field("tint", &SceneBenchLabel::tint);
}

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kGroups = 20;
// Changing either count also means changing the literal 2000s below and the 40 x 25 grid, which do
// not follow from these constants.
constexpr int kPerGroup = 99; // 20 groups of 1 + 99 objects: 2,000

// The target names the id that Content gives the enclosing group. For g = 2, i = 4 the piece sits
// at (4, 0, 2), turned 12 degrees about y, with speed 6 and target "#group2".
json piece(int g, int i) {
    return {{"name", "Piece " + std::to_string(i)},
            {"transform", {{"position", {i, 0, g}}, {"rotation", {0, i * 3, 0}}}},
            {"components",
             {{{"type", "SceneBenchSpinner"},
               {"speed", 1.5 * i},
               {"axis", {0, 1, 0}},
               {"steps", {1, 2, 3}},
               {"target", "#group" + std::to_string(g)}},
              {{"type", "SceneBenchLabel"}, {"label", "p" + std::to_string(i)}, {"tint", "#80ff40"}}}}};
}

struct Content {
    fs::path root = fs::temp_directory_path() / ("furrow_scene_bench_" + std::to_string(::getpid()));

    // The folders come first because an output file stream does not create missing directories.
    Content() {
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
        // Plain objects, every one written out.
        json objects = json::array();
        for (int g = 0; g < kGroups; ++g) {
            json children = json::array();
            for (int i = 0; i < kPerGroup; ++i) {
                children.push_back(piece(g, i));
            }
            objects.push_back({{"name", "Group " + std::to_string(g)},
                               {"id", "group" + std::to_string(g)},
                               {"children", children}});
        }
        write("scenes/plain.json", {{"objects", objects}});
        // The same count from a grid of a two-object template (1,000 copies).
        json tmpl = piece(0, 1);
        tmpl["id"] = "self";
        // piece(0, 1) targets "#group0", an id the grid scene does not have, so the template
        // refers to its own root instead.
        tmpl["components"][0]["target"] = "#self";
        tmpl["children"] = json::array({{{"name", "Crop"}, {"components", {{{"type", "SceneBenchLabel"}}}}}});
        write("templates/piece.json", tmpl);
        write("scenes/grid.json",
              {{"objects",
                {{{"generator", "grid"}, {"template", "piece"}, {"count", {40, 25}}, {"spacing", {2, 2}}}}}});
    }
    ~Content() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the process.
        fs::remove_all(root, ec);
    }
    // The temporary stream closes at the end of the statement, so the file is flushed before write
    // returns.
    void write(const std::string& rel, const json& j) const { std::ofstream(root / rel) << j.dump(1); }
};

// Built on the first call and destroyed at normal exit. Callers reach it before their timing
// loops, so writing the fixtures is not measured.
const Content& content() {
    static const Content c;
    return c;
}

std::unique_ptr<World> makeWorld() {
    auto world = std::make_unique<World>();
    world->log().setEcho(false);
    world->setSceneSource(std::make_shared<SceneFileSource>(content().root));
    return world;
}

// Reading the file, building every object and starting the scene (the previous one ends).
void loadAndStart(benchmark::State& state, const char* scene) {
    // One world serves all iterations, so from the second one on, the time includes replacing the
    // previous scene.
    auto world = makeWorld();
    for (auto _ : state) {
        if (!world->loadScene(scene)) {
            state.SkipWithError("scene did not load");
            return;
        }
        world->frame(0.02f);
        // Guards the comparison: the items rate below assumes 2,000 objects whichever scene was
        // loaded.
        if (world->activeScene().objectCount() != 2000) {
            state.SkipWithError("scene is not 2,000 objects");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}

void BM_LoadAndStartPlainScene(benchmark::State& state) {
    loadAndStart(state, "plain");
}
void BM_LoadAndStartGridOfTemplates(benchmark::State& state) {
    loadAndStart(state, "grid");
}

// Only the part that runs on the background thread for background loads.
void BM_PrepareOnly(benchmark::State& state) {
    SceneFileSource source(content().root);
    for (auto _ : state) {
        // Both locals die inside the loop, so releasing them is part of the measured time.
        std::vector<std::string> errors;
        auto prepared = source.prepare("plain", errors);
        benchmark::DoNotOptimize(prepared.get());
    }
}

// The same 2,000 objects, components and field values built in code: the floor for the loader.
void BM_BuildInCodeAndStart(benchmark::State& state) {
    auto world = makeWorld();
    // Looked up once, outside the loop, so the registry search is not timed.
    const TypeInfo& spinnerType = TypeRegistry::instance().of<SceneBenchSpinner>();
    const TypeInfo& labelType = TypeRegistry::instance().of<SceneBenchLabel>();
    for (auto _ : state) {
        Scene& scene = world->startEmptyScene("code");
        for (int g = 0; g < kGroups; ++g) {
            Object& group = scene.createObject("Group " + std::to_string(g));
            for (int i = 0; i < kPerGroup; ++i) {
                Object& o = scene.createObject("Piece " + std::to_string(i), &group);
                o.transform().setLocalPosition({static_cast<float>(i), 0, static_cast<float>(g)});
                o.transform().setLocalEulerAngles({0, static_cast<float>(i) * 3.0f, 0});
                // The cast is valid because the component was created from spinnerType; labelType
                // below works the same way.
                auto* s = static_cast<SceneBenchSpinner*>(o.addComponent(spinnerType));
                s->speed = 1.5f * static_cast<float>(i);
                s->axis = {0, 1, 0};
                s->steps = {1, 2, 3};
                s->target = &group;
                auto* l = static_cast<SceneBenchLabel*>(o.addComponent(labelType));
                l->label = "p" + std::to_string(i);
                // The file's "#80ff40" as fractions: 128/255 is about 0.5 and 64/255 about 0.25.
                l->tint = {0.5f, 1.0f, 0.25f, 1.0f};
            }
        }
        world->frame(0.02f);
        benchmark::DoNotOptimize(scene.objectCount());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}

BENCHMARK(BM_LoadAndStartPlainScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndStartGridOfTemplates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildInCodeAndStart)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace furrow::bench

BENCHMARK_MAIN();
