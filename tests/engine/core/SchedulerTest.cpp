#include "CoreTestTypes.h"

#include <gtest/gtest.h>
#include <memory>

using namespace furrow;
using namespace furrow::coretest;

namespace {

struct Fixture {
    World w;
    Object* obj = nullptr;
    CoreTestProbe* probe = nullptr;
    Fixture() {
        w.log().setEcho(false);
        obj = &w.startEmptyScene("s").createObject("O");
        probe = obj->addComponent<CoreTestProbe>();
    }
};

Sequence countSteps(CoreTestProbe& p, std::vector<std::string>& out) {
    out.push_back("begin");
    co_await wait(1.0f);
    out.push_back("after 1s scaled");
    co_await waitRealtime(0.5f);
    out.push_back("after 0.5s real");
    co_await until([&p] { return p.count >= 3; });
    out.push_back("count reached");
    ++p.count;
}

} // namespace

TEST(Scheduler, DelayedCallRunsOnceOnScaledTime) {
    Fixture f;
    f.probe->invoke("Ping", 0.1f);
    EXPECT_TRUE(f.probe->isInvoking("Ping"));
    f.w.step(5, 0.016f); // 0.08 s
    EXPECT_EQ(f.probe->count, 0);
    f.w.step(2, 0.016f); // 0.112 s
    EXPECT_EQ(f.probe->count, 1);
    f.w.step(20, 0.016f);
    EXPECT_EQ(f.probe->count, 1);
    EXPECT_FALSE(f.probe->isInvoking("Ping"));
}

TEST(Scheduler, TimeScaleZeroHoldsDelayedCallsAndScaledWaits) {
    Fixture f;
    std::vector<std::string> out;
    f.probe->invoke("Ping", 0.5f);
    f.probe->startSequence(countSteps(*f.probe, out));
    EXPECT_EQ(out, (std::vector<std::string>{"begin"}));
    f.w.time().setTimeScale(0);
    f.w.step(200, 0.02f); // 4 s of real time
    EXPECT_EQ(f.probe->count, 0);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(f.w.time().time(), 0.0);
    f.w.time().setTimeScale(1);
    f.w.step(60, 0.02f); // 1.2 s
    EXPECT_EQ(f.probe->count, 1);
    EXPECT_EQ(out.back(), "after 1s scaled");
    // A real-time wait runs at time scale 0.
    f.w.time().setTimeScale(0);
    f.w.step(30, 0.02f);
    EXPECT_EQ(out.back(), "after 0.5s real");
    f.probe->count = 3;
    f.w.frame(0.02f);
    EXPECT_EQ(out.back(), "count reached");
    EXPECT_EQ(f.probe->count, 4);
    EXPECT_EQ(f.w.scheduler().runningSequences(), 0u);
}

TEST(Scheduler, DestroyDropsCallsAndEndsSequences) {
    Fixture f;
    std::vector<std::string> out;
    f.probe->invoke("Ping", 0.1f);
    f.probe->startSequence(countSteps(*f.probe, out));
    f.obj->destroy();
    f.w.step(100, 0.02f);
    EXPECT_EQ(out, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(f.w.scheduler().runningSequences(), 0u);
    EXPECT_EQ(f.w.scheduler().pendingCalls(), 0u);
}

TEST(Scheduler, DeactivationEndsSequencesButKeepsDelayedCalls) {
    Fixture f;
    std::vector<std::string> out;
    f.probe->invoke("Ping", 0.1f);
    f.probe->startSequence(countSteps(*f.probe, out));
    f.obj->setActive(false);
    f.w.step(10, 0.02f);
    f.obj->setActive(true);
    f.w.step(100, 0.02f);
    EXPECT_EQ(out, (std::vector<std::string>{"begin"})); // not resumed after reactivation
    EXPECT_EQ(f.probe->count, 1);
    // A sequence cannot start on an inactive object.
    f.obj->setActive(false);
    f.probe->startSequence(countSteps(*f.probe, out));
    EXPECT_EQ(out.size(), 1u);
}

TEST(Scheduler, CancelAndUnknownOperation) {
    Fixture f;
    f.probe->invoke("Ping", 0.1f);
    f.probe->invoke("Ping", 0.2f);
    f.probe->cancelInvoke("Ping");
    f.probe->invoke("NoSuchOp", 0.1f);
    f.probe->invoke("Add", 0.1f); // takes an argument: cannot be a delayed call
    f.w.step(20, 0.02f);
    EXPECT_EQ(f.probe->count, 0);
    auto lines = f.w.log().recent();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("NoSuchOp"), std::string::npos);
}

TEST(Scheduler, DueCallsRunInOrderOfDueTime) {
    Fixture f;
    auto* second = f.obj->addComponent<CoreTestProbe>();
    second->label = "second";
    f.probe->label = "first";
    f.w.frame(0.001f); // starts out of the way
    second->invoke("Ping", 0.05f);
    f.probe->invoke("Ping", 0.03f);
    journal(f.w).clear();
    f.w.frame(0.1f);
    EXPECT_EQ(journal(f.w), (std::vector<std::string>{"first:Ping", "second:Ping"}));
}

namespace {
Sequence deactivatesItself(CoreTestProbe& p) {
    co_await wait(0.1f);
    p.object().setActive(false);
    p.count = 42; // the sequence finishes this step; it is ended at its next wait
    co_await wait(0.1f);
    p.count = -1;
}
} // namespace

TEST(Scheduler, SequenceMayDeactivateItsOwnObject) {
    Fixture f;
    f.probe->startSequence(deactivatesItself(*f.probe));
    f.w.step(20, 0.02f);
    EXPECT_EQ(f.probe->count, 42);
    EXPECT_EQ(f.w.scheduler().runningSequences(), 0u);
}

namespace {

// The web picture's pattern: the frame owns a shared flag, the condition holds a pointer to it.
Sequence waitOnShared(std::weak_ptr<bool>& seen, std::vector<std::string>& out) {
    auto flag = std::make_shared<bool>(false);
    seen = flag;
    const bool* raw = flag.get();
    co_await until([raw] { return *raw; });
    out.push_back("flag seen");
}

auto owning = [flag = std::make_shared<bool>()] {
    return *flag;
};
auto pointing = [raw = static_cast<bool*>(nullptr)] {
    return *raw;
};

} // namespace

// A lambda made in a co_await expression is destroyed twice by GCC 12 (a captured shared pointer
// ended at a use count of -1), so a condition may not own anything.
static_assert(!WaitCondition<decltype(owning)>);
static_assert(!WaitCondition<std::function<bool()>>);
static_assert(WaitCondition<decltype(pointing)>);

TEST(Scheduler, AWaitOnAFlagTheSequenceOwnsReleasesItOnceWhenTheSequenceEnds) {
    // Ends by finishing, and by its object going inactive mid-wait.
    for (bool finish : {true, false}) {
        Fixture f;
        std::weak_ptr<bool> seen;
        std::vector<std::string> out;
        f.probe->startSequence(waitOnShared(seen, out));
        f.w.step(3, 0.02f);
        ASSERT_EQ(seen.use_count(), 1) << "only the frame owns it";
        if (finish) {
            *seen.lock() = true;
            f.w.frame(0.02f);
            EXPECT_EQ(out, (std::vector<std::string>{"flag seen"}));
        } else {
            f.obj->setActive(false);
            f.w.frame(0.02f);
            EXPECT_TRUE(out.empty());
        }
        EXPECT_EQ(f.w.scheduler().runningSequences(), 0u);
        EXPECT_EQ(seen.use_count(), 0) << (finish ? "finished" : "stopped");
    }
}
