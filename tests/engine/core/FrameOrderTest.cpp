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
    void log(const char* s) { (*sink).emplace_back(s); }
    std::vector<std::string>* sink = nullptr;
    bool scheduled = false;
};

class RecordingSystem final : public WorldSystem {
  public:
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
    OrderLog log;
    RecordingSystem sys(log.lines); // outlives the world, which tells it about the last scene
    World w;
    w.addSystem(sys);
    auto& lines = log.lines;
    auto* order = w.startEmptyScene("s").createObject("O").addComponent<CoreTestOrder>();
    order->sink = &lines;
    w.frame(0.02f);
    std::vector<std::string> expected = {"input",   "fixedUpdate", "physics", "update",
                                         "delayed", "animate",     "destroy", "render"};
    EXPECT_EQ(lines, expected);
}

TEST(FrameOrder, PhysicsStepsFollowScaledTime) {
    std::vector<std::string> lines;
    RecordingSystem sys(lines);
    World w;
    w.addSystem(sys);
    auto steps = [&] {
        return std::count(lines.begin(), lines.end(), "physics");
    };
    w.step(60, 1.0f / 60.0f);
    EXPECT_EQ(steps(), 50);
    lines.clear();
    w.time().setTimeScale(0.5f);
    w.step(60, 1.0f / 60.0f);
    EXPECT_EQ(steps(), 25);
    lines.clear();
    w.time().setTimeScale(0);
    w.step(60, 1.0f / 60.0f);
    EXPECT_EQ(steps(), 0);
    EXPECT_FLOAT_EQ(w.time().deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(w.time().unscaledDeltaTime(), 1.0f / 60.0f);
}
