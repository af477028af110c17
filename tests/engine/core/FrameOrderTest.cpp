/*
 * Pins down the order of phases within a frame and the number of physics steps per stretch of
 * time. A recording system and a behaviour append to the same list, so system phases and behaviour
 * callbacks end up interleaved in one sequence. The second test uses the system alone and counts
 * its physics lines at different time scales.
 */
#include "CoreTestTypes.h"

#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::coretest;

namespace {

struct OrderLog {
    std::vector<std::string> lines;
};

class CoreTestOrder : public Behaviour {
  public:
    void fixedUpdate() override { log("fixedUpdate"); }
    // The first update schedules a call with no delay, which must still run in this frame, after
    // update. That call destroys the object, so a single frame passes through every phase of
    // interest.
    void update() override {
        log("update");
        if (!scheduled) {
            scheduled = true;
            invoke("Later", 0.0f);
        }
    }
    void Later() {
        log("delayed");
        object().destroy();
    }
    void onDestroy() override { log("destroy"); }
    void log(const char* s) { world().classState<OrderLog>().lines.emplace_back(s); }
    bool scheduled = false;
};

class RecordingSystem final : public WorldSystem {
  public:
    // Keeps a reference, so the list must outlive the system.
    explicit RecordingSystem(std::vector<std::string>& out) : out_(out) {}
    void input(World&) override { out_.emplace_back("input"); }
    void physicsStep(World&, float) override { out_.emplace_back("physics"); }
    void animate(World&, float) override { out_.emplace_back("animate"); }
    void render(World&) override { out_.emplace_back("render"); }

  private:
    std::vector<std::string>& out_;
};

} // namespace

FURROW_TYPE(CoreTestOrder) {
    t.op("Later", &CoreTestOrder::Later);
}

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
    World w;
    auto& lines = w.classState<OrderLog>().lines;
    RecordingSystem sys(lines);
    w.addSystem(sys);
    w.startEmptyScene("s").createObject("O").addComponent<CoreTestOrder>();
    // 0.02 s is exactly one physics step, so fixedUpdate and physics appear once each.
    w.frame(0.02f);
    std::vector<std::string> expected = {"input",   "fixedUpdate", "physics", "update",
                                         "delayed", "animate",     "destroy", "render"};
    EXPECT_EQ(lines, expected);
    w.removeSystem(sys); // sys goes before w
}

TEST(FrameOrder, PhysicsStepsFollowScaledTime) {
    World w;
    std::vector<std::string> lines;
    RecordingSystem sys(lines);
    w.addSystem(sys);
    auto steps = [&] {
        return std::count(lines.begin(), lines.end(), "physics");
    };
    // One second in 60 frames gives 50 steps of 0.02 s, so some frames run no step at all.
    w.step(60, 1.0f / 60.0f);
    EXPECT_EQ(steps(), 50);
    lines.clear();
    // Half speed turns the same second into 0.5 s of scaled time: 0.5 / 0.02 = 25 steps.
    w.time().setTimeScale(0.5f);
    w.step(60, 1.0f / 60.0f);
    EXPECT_EQ(steps(), 25);
    lines.clear();
    w.time().setTimeScale(0);
    w.step(60, 1.0f / 60.0f);
    EXPECT_EQ(steps(), 0);
    EXPECT_FLOAT_EQ(w.time().deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(w.time().unscaledDeltaTime(), 1.0f / 60.0f);
    w.removeSystem(sys); // sys goes before w
}
