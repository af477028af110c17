// The object model's hot paths: a frame of many updating behaviours, and building a scene of many
// objects. Compare the two per-object costs against each other and across changes, in one run.

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

class BenchSpinner : public furrow::Behaviour {
  public:
    void update() override {
        angle += 90.0f * world().time().deltaTime();
        transform().setLocalEulerAngles({0, angle, 0});
    }
    float angle = 0;
};

} // namespace

FURROW_TYPE(BenchSpinner) {}

static void BM_FrameWithUpdatingBehaviours(benchmark::State& state) {
    furrow::World w;
    furrow::Scene& s = w.startEmptyScene("bench");
    for (int i = 0; i < state.range(0); ++i) {
        s.createObject("Spinner").addComponent<BenchSpinner>();
    }
    w.frame(1.0f / 60.0f); // starts
    for (auto _ : state) {
        w.frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingBehaviours)->Arg(2000);

// The bare loop the frame is measured against: the same work with no engine around it.
static void BM_BareUpdateLoop(benchmark::State& state) {
    std::vector<float> angles(static_cast<std::size_t>(state.range(0)));
    std::vector<furrow::Quat> rotations(angles.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < angles.size(); ++i) {
            angles[i] += 90.0f / 60.0f;
            rotations[i] = furrow::Quat::euler({0, angles[i], 0});
        }
        benchmark::DoNotOptimize(rotations.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareUpdateLoop)->Arg(2000);

static void BM_CreateAndStartObjects(benchmark::State& state) {
    for (auto _ : state) {
        furrow::World w;
        furrow::Scene& s = w.startEmptyScene("bench");
        for (int i = 0; i < state.range(0); ++i) {
            furrow::Object& o = s.createObject("Piece");
            o.addComponent<BenchSpinner>();
        }
        w.frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(&w);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateAndStartObjects)->Arg(2000);

BENCHMARK_MAIN();
