// Cost of a frame of animators by how their curves reach the property: a registered field goes
// through the type registry's JSON load and save, an accessor writes the member directly, and the
// built-in transform accessor is the baseline. Compare the three as ratios within one run.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Motion.h"
#include "engine/anim/PropertyAccessors.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

using namespace furrow;

namespace {

class AnimBenchGauge : public Component {
  public:
    float fillAmount = 0;
};

} // namespace

FURROW_TYPE(AnimBenchGauge) {
    t.field("fillAmount", &AnimBenchGauge::fillAmount);
}

namespace {

const PropertyAccessorRegistrar fillAccessor{
    "AnimBenchGauge.fill", componentProperty<AnimBenchGauge>(
                               1, [](const AnimBenchGauge& g, float* out) { out[0] = g.fillAmount; },
                               [](AnimBenchGauge& g, const float* in) { g.fillAmount = in[0]; })};

void runAnimators(benchmark::State& state, const char* property, int width) {
    World world;
    world.log().setEcho(false);
    installMotion(world);
    Scene& scene = world.startEmptyScene("bench");
    std::string from = width == 1 ? "0" : "[0, 0, 0]";
    std::string to = width == 1 ? "1" : "[1, 2, 3]";
    std::vector<std::string> errors;
    auto clip = AnimationClip::fromJson(
        nlohmann::json::parse(
            std::string(R"({"name": "Fill", "duration": 2, "loop": true, "curves": [{"property": ")") +
            property + R"(", "keys": [{"time": 0, "value": )" + from + R"(}, {"time": 2, "value": )" + to +
            "}]}]}"),
        errors);
    if (!clip) {
        state.SkipWithError(errors.empty() ? "clip" : errors.front().c_str());
        return;
    }
    constexpr int kAnimators = 500;
    for (int i = 0; i < kAnimators; ++i) {
        Object& o = scene.createObject("Gauge");
        o.setActive(false);
        o.addComponent<AnimBenchGauge>();
        auto* a = o.addComponent<Animator>();
        a->clips = {{"", clip}};
        o.setActive(true);
    }
    world.frame(1.0f / 60.0f);
    for (auto _ : state) {
        world.frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kAnimators);
}

void BM_RegisteredField(benchmark::State& state) {
    runAnimators(state, "AnimBenchGauge.fillAmount", 1);
}
void BM_Accessor(benchmark::State& state) {
    runAnimators(state, "AnimBenchGauge.fill", 1);
}
void BM_TransformPosition(benchmark::State& state) {
    runAnimators(state, "Transform.localPosition", 3);
}

} // namespace

BENCHMARK(BM_RegisteredField);
BENCHMARK(BM_Accessor);
BENCHMARK(BM_TransformPosition);
BENCHMARK_MAIN();
