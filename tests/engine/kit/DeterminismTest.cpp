/*
 * Runs the same scripted drive twice, each time in a fresh World, and compares a hash of where
 * everything ended. The hash covers object names, positions and rotations bit for bit, so a tiny
 * drift in one object is enough to fail. Both runs happen in one process and no hash is stored, so
 * a platform that rounds differently does not fail by itself.
 */
#include "KitTestSupport.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::kittest;

namespace {

std::uint64_t hashTransforms(const Scene& scene) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            // Each byte is xored in before the multiplication, so the order of the bytes matters,
            // and with it the order in which the scene visits its objects. The unsigned product
            // wraps on overflow, which is well defined.
            h = (h ^ p[i]) * 1099511628211ull;
        }
    };
    scene.forEachObject([&](Object& o) {
        mix(o.name().data(), o.name().size());
        Vec3 p = o.transform().position();
        Quat q = o.transform().rotation();
        float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        mix(values, sizeof values);
    });
    return h;
}

// Ten seconds on a field with two vehicles: the player's follows a script of inputs, the other is
// driven by code, and they meet.
std::uint64_t scriptedDrive() {
    DrivingRun run;
    for (int i = 0; i < 100; ++i) {
        Object& piece = run.scene.createObject("piece");
        // Ten columns at x = -9 to 9 and ten rows at z = 4 to 22, edge to edge, lying between the
        // two vehicles.
        piece.transform().setPosition(
            {static_cast<float>(i % 10) * 2.0f - 9.0f, 0.1f, static_cast<float>(i / 10) * 2.0f + 4.0f});
        auto* box = piece.addComponent<BoxCollider>();
        box->setSize({2, 0.3f, 2});
        box->setTrigger(true);
    }
    Object& truck = run.vehicle("truck", truckPreset(), {6, 0, 30});
    truck.transform().setRotation(Quat::euler({0, 200, 0}));
    auto* other = truck.getComponent<Vehicle>();
    // Without this the held inputs could steer the truck; it keeps the fixed controls set below.
    other->playerControllable = false;
    other->controls.throttle = 0.6f;
    other->controls.steer = -0.2f;
    run.vehicle("tractor", tractorPreset());
    struct Cue {
        int step;
        const char* input;
        bool hold;
    } script[] = {{10, "throttle", true}, {120, "right", true},     {180, "right", false},
                  {250, "left", true},    {300, "handbrake", true}, {330, "handbrake", false},
                  {360, "left", false},   {380, "throttle", false}, {400, "brake", true},
                  {470, "brake", false},  {480, "throttle", true}};
    std::size_t next = 0;
    for (int step = 0; step < 500; ++step) {
        // Cues must stay sorted by step: one that is earlier than its predecessor would never
        // match and would block those after it. A cue acts before its own step runs, so "right" is
        // held for steps 120 to 179.
        while (next < std::size(script) && script[next].step == step) {
            script[next].hold ? run.input.hold(script[next].input) : run.input.release(script[next].input);
            ++next;
        }
        run.steps(1);
    }
    return hashTransforms(run.scene);
}

} // namespace

TEST(Determinism, TenSecondsOfScriptedDrivingEndTheSameEveryRun) {
    std::uint64_t first = scriptedDrive();
    std::uint64_t second = scriptedDrive();
    EXPECT_EQ(first, second);
}
