/*
 * Registers three small components so that animation clips can name their fields, colour accessor
 * and operations, and implements the helpers the motion tests share. Calls that reach the probe
 * end up as lines in one journal held by the world, so a test can compare targets, arguments,
 * order and frame numbers with a single vector comparison. The parsing helper turns faults in a
 * clip into test failures.
 */
#include "AnimTestTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/PropertyAccessors.h"
#include "engine/core/TypeRegistry.h"

namespace furrow::animtest {

FURROW_TYPE(AnimTestGauge) {
    t.field("fillAmount", &AnimTestGauge::fillAmount);
    t.field("color", &AnimTestGauge::color);
    t.field("notches", &AnimTestGauge::notches);
    t.field("label", &AnimTestGauge::label);
}

FURROW_TYPE(AnimTestPaint) {}

FURROW_TYPE(AnimTestProbe) {
    t.op("Ping", &AnimTestProbe::Ping);
    t.op("Add", &AnimTestProbe::Add);
    t.op("Say", &AnimTestProbe::Say);
    t.op("Switch", &AnimTestProbe::Switch);
}

namespace {
// The 4 is the number of floats that both lambdas handle, in the order r, g, b, a, so a key for
// this property carries four numbers. The count and the two lambdas must change together.
const PropertyAccessorRegistrar paintTint{"AnimTestPaint.tint",
                                          componentProperty<AnimTestPaint>(
                                              4,
                                              [](const AnimTestPaint& p, float* out) {
                                                  Color c = p.tint();
                                                  out[0] = c.r;
                                                  out[1] = c.g;
                                                  out[2] = c.b;
                                                  out[3] = c.a;
                                              },
                                              [](AnimTestPaint& p, const float* in) {
                                                  p.setTint({in[0], in[1], in[2], in[3]});
                                              })};

std::string frameTag(World& w) {
    return "@" + std::to_string(w.time().frameCount());
}
} // namespace

void AnimTestProbe::Ping() {
    journal(world()).push_back(object().name() + ":Ping" + frameTag(world()));
}

void AnimTestProbe::Add(int n) {
    total += n;
    journal(world()).push_back(object().name() + ":Add" + std::to_string(n) + frameTag(world()));
}

void AnimTestProbe::Say(std::string text) {
    journal(world()).push_back(object().name() + ":Say " + text + frameTag(world()));
}

// The line is written before play() is called, so it stands ahead of anything the new state
// journals. The object must carry an Animator.
void AnimTestProbe::Switch(std::string state) {
    journal(world()).push_back(object().name() + ":Switch " + state + frameTag(world()));
    object().getComponent<Animator>()->play(state);
}

// Faults in the clip are added as non-fatal failures, so the calling test runs on and may be
// handed a null clip. Text that isn't JSON at all throws in parse() before the clip reader sees
// it.
std::shared_ptr<const AnimationClip> clipFrom(const std::string& json) {
    std::vector<std::string> errors;
    auto clip = AnimationClip::fromJson(nlohmann::json::parse(json), errors);
    for (const auto& e : errors) {
        ADD_FAILURE() << e;
    }
    return clip;
}

// Matches any part of a line, so a test can leave out the prefix that names the clip and object.
bool MotionFixture::logged(const std::string& part) const {
    for (const auto& line : const_cast<World&>(world).log().recent()) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void expectNear(Vec3 a, Vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace furrow::animtest
