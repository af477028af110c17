// The flight model over single physics steps: the engine force's regulation, the vertical forces,
// the tilt inputs and stabilisers, the caps, and that a scripted flight repeats exactly.
#include "FlightWorld.h"

#include "engine/core/Math.h"

#include <cstring>
#include <functional>

namespace furrowdale::aircrafttest {
namespace {

using furrow::Quat;
using furrow::Vec3;
// Expected values below are per-second rates multiplied by this 0.02 s, because one frame of
// FlightWorld is one physics step.
constexpr float dt = FlightWorld::kStep;

// One row is one step from a chosen engine force. EXPECT_FLOAT_EQ allows only a few units in the
// last place, so the terms of `expected` must keep the order in which the step applies them.
struct EngineCase {
    const char* name;
    bool up, down;
    float throttle;
    float start;    // CurEngineForce before the step
    float expected; // after it, computed in the step's own order
};
// GoogleTest finds this by argument-dependent lookup, so a failing case prints its name instead of
// the raw bytes of the struct.
void PrintTo(const EngineCase& c, std::ostream* os) {
    *os << c.name;
}

class EngineForce : public ::testing::TestWithParam<EngineCase> {};

TEST_P(EngineForce, OneStepMovesItAsTheRegulationSays) {
    const EngineCase& c = GetParam();
    FlightWorld f;
    f.heli->uppressed = c.up;
    f.heli->downpressed = c.down;
    // Setting the value without notifying keeps the slider's ChangingSliderValue binding out of
    // the test. The aircraft is already flying, so no take-off is needed.
    f.slider->setValueWithoutNotify(c.throttle);
    f.heli->CurEngineForce = c.start;
    f.step();
    EXPECT_FLOAT_EQ(f.heli->CurEngineForce, c.expected);
    EXPECT_GE(f.heli->CurEngineForce, 0.0f);
    EXPECT_LE(f.heli->CurEngineForce, f.heli->MaxEngineForce);
}

// MaxEngineForce 20: hover target 18, regulation 0.36 a step, climb 0.32, descent 0.4, idle 0.012.
INSTANTIATE_TEST_SUITE_P(
    Regulation, EngineForce,
    ::testing::Values(
        EngineCase{"neither_below_target", false, false, 0, 10, 10 - 0.6f * dt + 20 * 0.9f * dt},
        EngineCase{"both_below_target", true, true, 0, 10, 10 - 0.6f * dt + 20 * 0.9f * dt},
        EngineCase{"neither_above_target", false, false, 0, 19, 19 - 0.6f * dt - 20 * 0.9f * dt},
        EngineCase{"up_alone_stops_it", true, false, 0, 10, 10 - 0.6f * dt},
        EngineCase{"down_alone_stops_it", false, true, 0, 10, 10 - 0.6f * dt},
        EngineCase{"climb_to_the_cap", true, false, 1, 19.9f, 20},
        EngineCase{"climb_from_idle", true, false, 1, 0, 0 - 0.6f * dt + 20 * 0.8f * dt},
        EngineCase{"descent_never_below_two", false, false, -1, 1, 2},
        EngineCase{"never_below_zero", true, false, 0, 0.005f, 0}));

// With gravity off, the holding force of 9.81 x 10 shows as an upward speed of 0.1962 after one
// step. With gravity on it would just cancel the weight. The three engine forces run from none to
// the maximum to show that the result does not depend on them.
TEST(FlightModel, ThrottleAtZeroHoldsWithAForceOfDownspeedTimesMassWhateverTheEngineForce) {
    for (float engine : {0.0f, 5.0f, 20.0f}) {
        FlightWorld f;
        f.weightless();
        f.heli->CurEngineForce = engine;
        f.step();
        EXPECT_NEAR(f.body->velocity().y, 9.81f * dt, 1e-5f) << engine;
    }
}

TEST(FlightModel, AClimbThatLostHeightAddsFiveThousandTimesTheLossToTheLift) {
    FlightWorld f;
    f.weightless();
    f.slider->setValueWithoutNotify(1);
    f.heli->CurEngineForce = 10;
    f.heli->_lastPos.y = f.drone->transform().position().y + 0.1f;
    // Read back from the stored floats and not taken as 0.1, because the step multiplies this
    // difference, rounding included, by 5000. It must also be read before the step moves the
    // aircraft.
    const float lost = f.heli->_lastPos.y - f.drone->transform().position().y;
    // Idle loss, regulation and climb in one step: 10 - 0.012 + 0.36 + 0.32 = 10.668. The
    // regulation counts here because neither button is pressed and the force is below the target
    // of 18.
    const float engine = 10 - 0.6f * dt + 20 * 0.9f * dt + 20 * 0.8f * dt;
    f.step();
    // About 500 from the lost 0.1 m plus 10.668 x 8 = 85.3 from the engine. Divided by the mass of
    // 10 and times 0.02 s, that is a speed of about 1.17.
    const float lift = lost * 5000 + engine * f.heli->upspeed;
    EXPECT_NEAR(f.body->velocity().y, lift / 10 * dt, 1e-3f);

    // Not losing height: the engine's lift alone.
    FlightWorld g;
    // A fresh world, so that neither the speed nor the stored height of the first climb reaches
    // this one. The expected speed is 85.344 / 10 x 0.02 = 0.1707.
    g.weightless();
    g.slider->setValueWithoutNotify(1);
    g.heli->CurEngineForce = 10;
    g.heli->_lastPos = g.drone->transform().position();
    g.step();
    EXPECT_NEAR(g.body->velocity().y, engine * g.heli->upspeed / 10 * dt, 1e-4f);
}

TEST(FlightModel, BelowZeroThrottleTheDescentForceIsAFifthOfDownspeedTimesTheEngineForce) {
    FlightWorld f;
    f.weightless();
    f.slider->setValueWithoutNotify(-0.5f);
    f.heli->CurEngineForce = 10;
    f.step();
    // Comes to 10 - 0.012 + 0.36 - 0.4 = 9.948, so neither limit of the clamp acts. The full
    // descent of 0.4 is expected although the throttle is only at half.
    const float engine = std::clamp(10 - 0.6f * dt + 20 * 0.9f * dt - 20 * dt, 2.0f, 1100.0f);
    EXPECT_FLOAT_EQ(f.heli->CurEngineForce, engine);
    EXPECT_NEAR(f.body->velocity().y, -9.81f * engine * 0.2f / 10 * dt, 1e-5f);
}

TEST(FlightModel, BeforeTakeOffOnlyTheEngineChangesAndTheFirstThrottleMoveTakesOffASecondLater) {
    FlightWorld f(0.0f, false);
    // No notification, so this throttle drives the engine without scheduling a take-off.
    f.slider->setValueWithoutNotify(1);
    f.step(10);
    EXPECT_GT(f.heli->CurEngineForce, 0.0f);
    EXPECT_NEAR(f.drone->transform().position().y, 0.0f, 0.05f) << "no lift yet";
    f.slider->setValue(0); // the slider's binding: a move to 0 schedules nothing
    // 60 steps are 1.2 s, longer than the one-second delay, so a take-off wrongly scheduled by the
    // move to 0 would show here.
    f.step(60);
    EXPECT_FALSE(f.heli->_takeOff);
    f.slider->setValue(1);
    // 49 steps are 0.98 s and the two after them reach 1.02 s. The check brackets the one-second
    // delay without depending on the exact step in which it fires.
    f.step(49);
    EXPECT_FALSE(f.heli->_takeOff);
    f.step(2);
    EXPECT_TRUE(f.heli->_takeOff);
    f.step(50);
    EXPECT_GT(f.drone->transform().position().y, 0.5f) << "lifts off";
}

TEST(FlightModel, TheForwardButtonSetsItsInputAtOnceEveryFrameAndSuspendsPitchLevelling) {
    FlightWorld f;
    f.weightless();
    f.heli->ForwardMovementDown();
    EXPECT_FLOAT_EQ(f.heli->_input[2], 1.0f);
    // Nose down 10 degrees: levelling would pull the nose up (angular velocity against `right`).
    f.drone->transform().setRotation(Quat::euler({10, 0, 0}));
    f.step();
    EXPECT_FLOAT_EQ(f.heli->_input[2], 1.0f);
    EXPECT_FALSE(f.heli->_anyInput) << "the buttons do not count as input for the drift damping";
    const Vec3 right = f.drone->transform().right();
    EXPECT_GT(furrow::dot(f.body->angularVelocity(), right), 0.0f) << "tilting further forward";

    f.heli->ForwardMovementUP();
    f.step();
    EXPECT_FLOAT_EQ(f.heli->_input[2], 0.0f);
    // Removes the spin left from the forward tilt, so the sign after the next step comes from
    // levelling alone.
    f.body->setAngularVelocity({});
    f.step();
    EXPECT_LT(furrow::dot(f.body->angularVelocity(), f.drone->transform().right()), 0.0f) << "levelling";
}

TEST(FlightModel, OnItsSideTheDriveBleedsAtANetEightPerSecondAndComesBackAtTwo) {
    FlightWorld f;
    f.weightless();
    // With rotation frozen the stabilisers cannot right the aircraft, so it keeps exactly the roll
    // that each part of the test sets.
    f.body->freezeRotationX = f.body->freezeRotationY = f.body->freezeRotationZ = true;
    f.drone->transform().setRotation(Quat::euler({0, 0, 90}));
    f.step();
    const float nominal = f.heli->Acceleration;
    // Both rates act in the same step: 3 - 0.2 + 0.04 = 2.84. The second step, lying on the other
    // side, brings it to 2.68.
    const float once = nominal - 10 * dt + 2 * dt;
    EXPECT_FLOAT_EQ(f.heli->_curAcceleration, once);
    f.drone->transform().setRotation(Quat::euler({0, 0, 270}));
    f.step();
    EXPECT_FLOAT_EQ(f.heli->_curAcceleration, once - 10 * dt + 2 * dt);
    // Level again: back at two per second, and it may end one step above the nominal value.
    f.drone->transform().setRotation(Quat::identity());
    // The missing 0.32 comes back at 0.04 a step, in about 8 steps. The rest of the 20 show that
    // it then stops rising.
    f.step(20);
    EXPECT_GE(f.heli->_curAcceleration, nominal);
    EXPECT_LT(f.heli->_curAcceleration, nominal + 2 * dt);
}

TEST(FlightModel, AboveMaxHeightTheVelocityIsPulledTowardsTheHeightOver) {
    FlightWorld f(15.0f, false); // the cap works before take-off too
    f.weightless();
    // Measured and not assumed to be 3, because the setup step has already let the aircraft fall
    // slightly. The expected speed is then about -3 x 0.02 = -0.06.
    const float over = f.drone->transform().position().y - f.heli->MaxHeight;
    f.step();
    EXPECT_NEAR(f.body->velocity().y, -over * dt, 1e-6f);
}

TEST(FlightModel, WithoutControlsYawAndRegulationAreOffAndTheEngineDecaysFaster) {
    FlightWorld f;
    f.weightless();
    f.heli->EnableControls = false;
    f.heli->CurEngineForce = 10;
    f.heli->RightButton_Down();
    f.step();
    // Idle loss of 0.012 plus 0.12 for the missing controls gives 9.868. The regulation would have
    // added 0.36.
    EXPECT_FLOAT_EQ(f.heli->CurEngineForce, 10 - 0.6f * dt - 20 * 0.3f * dt);
    EXPECT_NEAR(f.body->angularVelocity().y, 0.0f, 1e-6f);

    // The same button with controls on, so the zero yaw above cannot come from a button that does
    // nothing.
    FlightWorld g;
    g.weightless();
    g.heli->RightButton_Down();
    g.step();
    // Pulled towards the yaw rate, then (level, no tilt asked) the four tilt inputs pull towards rest.
    float yaw = 1.5f * dt;
    for (int i = 0; i < 4; ++i) {
        // Each pull removes the fraction dt of what is left, so 0.03 is multiplied by 0.98 four
        // times and ends near 0.0277.
        yaw = yaw + (0 - yaw) * dt;
    }
    EXPECT_NEAR(g.body->angularVelocity().y, yaw, 1e-6f) << "with controls the yaw is pulled";
}

TEST(FlightModel, ThePivotFollowsPositionAndHeadingButNotPitchOrRoll) {
    FlightWorld f;
    f.weightless();
    f.drone->transform().setRotation(Quat::euler({15, 40, 10}));
    f.step();
    const furrow::Transform& p = f.pivot->transform();
    const Vec3 e = p.eulerAngles();
    // Set before the step moved the aircraft, which carries the pivot on by that step's turn.
    auto level = [](float a) {
        // Turns an angle from 0 to 360 into its distance from level, so 359.95 counts as 0.05 and
        // not as a large tilt.
        return a > 180 ? 360 - a : a;
    };
    EXPECT_NEAR(level(e.x), 0.0f, 0.1f);
    EXPECT_NEAR(level(e.z), 0.0f, 0.1f);
    const Vec3 at = f.drone->transform().position();
    EXPECT_NEAR(furrow::distance(p.position(), at), 0.0f, 0.05f);
}

TEST(FlightModel, RotorPartsSpinBySpeedTimesThrottleEveryFrame) {
    FlightWorld f;
    furrow::Object& part = f.w.activeScene().createObject("Rotor");
    f.heli->HeliPar = {&part};
    f.heli->heliparcount = 1;
    f.slider->setValueWithoutNotify(-0.5f);
    f.step();
    // 15 degrees for the single step: the speed is per frame, not per second, and the negative
    // throttle still turns the part forwards.
    EXPECT_NEAR(part.transform().localEulerAngles().y, 30 * 0.5f, 1e-3f);
}

// Ten seconds of a scripted flight, hashed step by step over the aircraft's whole state.
std::uint64_t flightHash(const std::function<void(FlightWorld&, int)>& script) {
    FlightWorld f(0.0f, false);
    std::uint64_t h = 1469598103934665603ull;
    // Hashes the exact bits, so even a difference in the last place, or between 0 and -0, changes
    // the result. Multiplying after each xor makes the order of the values count too.
    auto mix = [&](float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (int i = 0; i < 500; ++i) {
        // The script acts before the step, so its input already works in the step with the same
        // index.
        script(f, i);
        f.step();
        const Vec3 p = f.drone->transform().position();
        const Quat q = f.drone->transform().rotation();
        const Vec3 v = f.body->velocity();
        for (float x : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, f.heli->CurEngineForce}) {
            mix(x);
        }
    }
    return h;
}

TEST(FlightModel, AScriptedFlightRepeatsExactly) {
    auto script = [](FlightWorld& f, int i) {
        if (i == 0) {
            f.slider->setValue(1); // and takes off a second later
        }
        if (i == 120) {
            f.slider->setValue(0);
            f.heli->ForwardMovementDown();
            f.heli->RightButton_Down();
        }
        if (i == 300) {
            f.heli->ForwardMovementUP();
            f.heli->RightButton_Up();
            f.heli->BackMovementDown();
        }
        if (i == 400) {
            f.heli->BackMovementUP();
            f.slider->setValue(-0.3f);
        }
    };
    const auto first = flightHash(script);
    EXPECT_EQ(first, flightHash(script));
    // One extra button press at step 200 must change the hash. Without this check, a hash that
    // ignored the flight would pass the comparison above.
    EXPECT_NE(first, flightHash([&](FlightWorld& f, int i) {
                  script(f, i);
                  if (i == 200) {
                      f.heli->UP_Down();
                  }
              }));
}

} // namespace
} // namespace furrowdale::aircrafttest
