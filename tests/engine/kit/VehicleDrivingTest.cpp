/*
 * Drives the preset vehicles on flat ground and measures speed, heading, tilt and wheel contact
 * over many physics steps. Most tests let the vehicle settle, hold an input and sample after each
 * step, because a value read only at the end would hide an overshoot or a wheel that lifted for a
 * moment. The last two check settings instead: what bad ones report, and when a named preset is
 * applied.
 */
#include "KitTestSupport.h"

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::kittest;

TEST(VehicleDriving, EachPresetReachesItsTopSpeedQuicklyAndHoldsIt) {
    for (const VehiclePreset& preset : {tractorPreset(), harvesterPreset(), truckPreset()}) {
        DrivingRun run;
        Object& v = run.vehicle(preset.name, preset);
        auto* vehicle = v.getComponent<Vehicle>();
        // A second at rest lets the vehicle settle on its wheels, so the start of the drive is not
        // mixed with the landing.
        run.seconds(1);
        EXPECT_LT(vehicle->speed(), 0.1f) << preset.name << " settles without creeping";
        run.input.hold("throttle");
        // Quick to start: half its top speed within two seconds.
        run.seconds(2);
        EXPECT_GT(vehicle->speed(), 0.5f * preset.settings.topSpeed) << preset.name;
        float highest = 0;
        for (int i = 0; i < 400; ++i) {
            run.steps(1);
            // The peak is kept apart from the final speed. With a top speed of 30 the vehicle must
            // end between 29.4 and 30.6 and never have reached 30.3 in these steps.
            highest = std::max(highest, vehicle->speed());
        }
        EXPECT_NEAR(vehicle->speed(), preset.settings.topSpeed, 0.02f * preset.settings.topSpeed)
            << preset.name;
        EXPECT_LT(highest, 1.01f * preset.settings.topSpeed) << preset.name;
        EXPECT_GT(vehicle->forwardSpeed(), 0) << preset.name << " drives forward";
        EXPECT_NEAR(headingOf(v), 0.0f, 0.5f) << preset.name << " runs straight";
        EXPECT_EQ(vehicle->wheelsOnGround(), 4) << preset.name;
    }
}

TEST(VehicleDriving, FullLockTurnsAFullCircleSteadilyUprightWithoutLosingTheGround) {
    for (const VehiclePreset& preset : {tractorPreset(), harvesterPreset(), truckPreset()}) {
        DrivingRun run;
        Object& v = run.vehicle(preset.name, preset);
        auto* vehicle = v.getComponent<Vehicle>();
        run.seconds(1);
        run.input.hold("throttle");
        run.input.hold("right");
        float turned = 0, last = headingOf(v), worstTilt = 0;
        float lowRate = 1e9f, highRate = 0;
        int wheelsOff = 0;
        for (int i = 0; i < 1500; ++i) {
            run.steps(1);
            float h = headingOf(v);
            // The heading jumps from 180 to -180, so the difference is brought back into -180 to
            // 180. From 179 to -179 it is -358; adding 540 gives 182, and taking off 180 leaves a
            // turn of 2 degrees.
            float rate = std::fmod(h - last + 540.0f, 360.0f) - 180.0f;
            turned += rate;
            last = h;
            worstTilt = std::max(worstTilt, tiltOf(v));
            // Adds the number of wheels in the air at each step, so a total of zero means four on
            // the ground every time.
            wheelsOff += 4 - vehicle->wheelsOnGround();
            if (i >= 500) { // at top speed and full lock by now
                lowRate = std::min(lowRate, rate);
                highRate = std::max(highRate, rate);
            }
        }
        EXPECT_GE(turned, 360.0f) << preset.name << " turns right, once round within 30 s";
        // The slowest and fastest turn per step may differ by less than a tenth of the fastest: if
        // the fastest is 1 degree, the slowest must be above 0.9.
        EXPECT_LT(highRate - lowRate, 0.1f * highRate) << preset.name << " turns at a steady rate";
        EXPECT_LT(worstTilt, 3.0f) << preset.name;
        EXPECT_EQ(wheelsOff, 0) << preset.name;
        run.input.release("right");
        run.input.hold("left");
        run.seconds(2);
        EXPECT_LT(vehicle->currentSteer(), 0) << preset.name << " turns left";
    }
}

TEST(VehicleDriving, SettingTheSpeedToZeroStopsItDeadAndItStaysPut) {
    DrivingRun run;
    Object& v = run.vehicle("tractor", tractorPreset());
    auto* vehicle = v.getComponent<Vehicle>();
    run.input.hold("throttle");
    run.seconds(4);
    ASSERT_GT(vehicle->speed(), 25.0f);
    // Released first, or the throttle would speed the tractor up again after the stop.
    run.input.release("throttle");
    vehicle->setSpeed(0);
    // Read before any step runs, so setSpeed must act at once. The check after the next step shows
    // that the physics does not bring the old speed back.
    EXPECT_LT(vehicle->speed(), 0.01f);
    run.steps(1);
    EXPECT_LT(vehicle->speed(), 0.5f);
    Vec3 stopped = v.transform().position();
    run.seconds(5);
    EXPECT_LT(distance(stopped, v.transform().position()), 0.05f) << "no creeping, no jitter";
    EXPECT_LT(vehicle->speed(), 0.1f);

    vehicle->setSpeed(20);
    run.steps(1);
    EXPECT_NEAR(vehicle->speed(), 20.0f, 1.0f);

    // Brake slows it; held on once stopped, it backs up.
    vehicle->setSpeed(0);
    // The tractor is already at rest, so the whole three seconds go into reversing. forwardSpeed
    // is negative then, and its size is held to the preset's reverse speed with 2% to spare.
    run.input.hold("brake");
    run.seconds(3);
    EXPECT_LT(vehicle->forwardSpeed(), -5.0f);
    EXPECT_GT(vehicle->forwardSpeed(), -tractorPreset().settings.reverseSpeed * 1.02f);
}

namespace {

// Counts the field pieces the implement passes over.
class PieceCounter : public Behaviour {
  public:
    int entered = 0;
    void onTriggerEnter(Collider& other) override {
        // The name filter keeps other colliders, such as the ground, out of the count. A piece
        // that is entered twice counts twice.
        if (other.object().name() == "piece") {
            ++entered;
        }
    }
};

} // namespace

FURROW_TYPE(PieceCounter) {}

TEST(VehicleDriving, WheelsKeepTheGroundOverAFieldOfTriggerPieces) {
    DrivingRun run;
    // 600 pieces, 2 m square, their tops 25 cm above the ground: each wheel ray meets a piece first.
    for (int i = 0; i < 600; ++i) {
        Object& piece = run.scene.createObject("piece");
        // Twenty columns at x = -19 to 19 and thirty rows at z = 5 to 63. A box 0.3 high centred
        // at 0.1 reaches from -0.05 to 0.25.
        piece.transform().setPosition(
            {static_cast<float>(i % 20) * 2.0f - 19.0f, 0.1f, static_cast<float>(i / 20) * 2.0f + 5.0f});
        auto* box = piece.addComponent<BoxCollider>();
        box->setSize({2, 0.3f, 2});
        box->setTrigger(true);
    }
    Object& v = run.vehicle("tractor", tractorPreset());
    // An implement behind it, a trigger riding on the tractor.
    Object& implement = run.scene.createObject("implement", &v);
    implement.transform().setLocalPosition({0, 0.2f, -2.2f});
    auto* blade = implement.addComponent<BoxCollider>();
    blade->setSize({1.8f, 0.3f, 0.6f});
    blade->setTrigger(true);
    // The counter sits on the tractor while the blade is on its child, so the blade's entries
    // count only if they are passed up to the vehicle.
    auto* counter = v.addComponent<PieceCounter>();
    auto* vehicle = v.getComponent<Vehicle>();
    run.seconds(1);
    run.input.hold("throttle");
    int wheelsOff = 0, steps = 0;
    // The step limit makes a stuck tractor fail the check below instead of looping for ever.
    while (v.transform().position().z < 62.0f && steps < 3000) {
        run.steps(1);
        ++steps;
        wheelsOff += 4 - vehicle->wheelsOnGround();
    }
    EXPECT_LT(steps, 3000);
    EXPECT_EQ(wheelsOff, 0) << "a wheel lost the ground over a piece";
    EXPECT_NEAR(vehicle->speed(), 30.0f, 0.6f);
    // The implement swept pieces z 5..61 along x = -1 and x = 1 (it straddles two columns).
    EXPECT_GE(counter->entered, 2 * 27);
}

TEST(VehicleDriving, BadSettingsAndAMissingBodyAreReported) {
    DrivingRun run;
    Object& lone = run.scene.createObject("lone");
    lone.addComponent<Vehicle>();
    Object& broken = run.vehicle("broken", tractorPreset());
    auto* v = broken.getComponent<Vehicle>();
    v->wheelPositions.resize(2);
    // An unknown preset must leave the settings alone: the complaint about 2 wheels is still
    // expected afterwards.
    v->ApplyPreset("rocket");
    run.steps(2);
    auto logged = run.world.log().recent();
    auto has = [&](const std::string& part) {
        return std::any_of(logged.begin(), logged.end(),
                           [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    EXPECT_TRUE(has("Vehicle on 'lone' needs a Rigidbody on its object"));
    EXPECT_TRUE(has("Vehicle on 'broken': a vehicle needs at least 3 wheels, not 2"));
    EXPECT_TRUE(has("Vehicle on 'broken': no preset 'rocket'"));
    // A vehicle with refused settings runs with no wheels at all, not with the two that were
    // given.
    EXPECT_EQ(v->wheelCount(), 0);
    // A known preset replaces the shortened wheel list, and the next step builds the four wheels
    // from it without the vehicle being made again.
    v->ApplyPreset("tractor");
    run.steps(1);
    EXPECT_EQ(v->wheelCount(), 4) << "fixed settings take effect";
}

TEST(VehicleDriving, ANamedPresetGivesTheSettingsWhenTheVehicleWakes) {
    DrivingRun run;
    Object& o = run.scene.createObject("harvester");
    // Inactive while it is put together, so the Vehicle does not wake before its preset name is
    // set.
    o.setActive(false);
    o.addComponent<Rigidbody>();
    auto* v = o.addComponent<Vehicle>();
    v->preset = "harvester";
    // A value no preset is expected to have, so the check can tell whether it was overwritten.
    v->topSpeed = 99;
    o.setActive(true);
    const VehicleSettings want = harvesterPreset().settings;
    // No step has run, so the preset must have been applied by the activation itself.
    EXPECT_FLOAT_EQ(v->topSpeed, want.topSpeed) << "the preset replaces what was given beside it";
    EXPECT_FLOAT_EQ(v->mass, want.mass);
    EXPECT_EQ(v->wheelPositions.size(), want.wheelPositions.size());
}

