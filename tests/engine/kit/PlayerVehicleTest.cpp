/*
 * Checks which vehicle the driving kit treats as the player's and which input sources steer it.
 * The first test changes activation, enabling and the controllable flag one at a time and asks the
 * kit again after each change, mostly without running a frame. The second feeds single inputs in
 * each control mode and reads the resulting controls straight from the kit, with no vehicle in the
 * scene.
 */
#include "KitTestSupport.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::kittest;

TEST(PlayerVehicle, TheMostRecentlyActivatedControllableVehicleIsThePlayers) {
    DrivingRun run;
    EXPECT_EQ(run.kit.activeVehicle(), nullptr);
    EXPECT_EQ(run.kit.activeObject(), nullptr);
    EXPECT_EQ(run.kit.activeSpeed(), 0.0f);

    Object& tractor = run.vehicle("tractor", tractorPreset(), {0, 0, 0});
    Object& truck = run.vehicle("truck", truckPreset(), {10, 0, 0});
    Object& harvester = run.vehicle("harvester", harvesterPreset(), {-10, 0, 0});
    // The flag is changed after the vehicle was built and activated, yet the next query already
    // respects it.
    harvester.getComponent<Vehicle>()->playerControllable = false;
    EXPECT_EQ(run.kit.activeObject(), &truck) << "the harvester is newer but not the player's";
    EXPECT_EQ(run.kit.activeRigidbody(), truck.getComponent<Rigidbody>());

    truck.setActive(false);
    // Deactivating the newest falls back to the one activated before it, so the kit needs the
    // order and not just the latest vehicle.
    EXPECT_EQ(run.kit.activeObject(), &tractor);
    truck.setActive(true);
    EXPECT_EQ(run.kit.activeObject(), &truck);
    tractor.setActive(false);
    tractor.setActive(true);
    EXPECT_EQ(run.kit.activeObject(), &tractor) << "activated again, it is the newest";
    // Disabling the component rules the vehicle out even though its object stays active.
    tractor.getComponent<Vehicle>()->setEnabled(false);
    EXPECT_EQ(run.kit.activeObject(), &truck);
    truck.getComponent<Vehicle>()->playerControllable = false;
    // Nobody is left: the truck and the harvester are not controllable, and the tractor's
    // component is disabled.
    EXPECT_EQ(run.kit.activeVehicle(), nullptr);
    truck.getComponent<Vehicle>()->playerControllable = true;

    // Only the player's vehicle answers the player's inputs.
    run.input.hold("throttle");
    run.seconds(2);
    EXPECT_GT(run.kit.activeSpeed(), 10.0f);
    // The vehicles all started at z = 0 and the truck alone has driven off, so a matching z shows
    // the position is the truck's.
    EXPECT_NEAR(run.kit.activePosition().z, truck.transform().position().z, 1e-4f);
    EXPECT_LT(harvester.getComponent<Vehicle>()->speed(), 0.1f);

    truck.destroy();
    run.steps(1);
    EXPECT_EQ(run.kit.activeVehicle(), nullptr) << "the tractor's Vehicle is still disabled";
}

TEST(PlayerVehicle, TheControlModeDecidesWhichSourcesSteer) {
    DrivingRun run;
    EXPECT_EQ(run.kit.controlMode(), 0);
    // 0, 1 and 2 are the modes used here. A number outside them is refused with a log line, and
    // the current mode stays.
    EXPECT_FALSE(run.kit.setControlMode(3));
    EXPECT_FALSE(run.kit.setControlMode(-1));
    EXPECT_EQ(run.kit.controlMode(), 0);
    auto logged = run.world.log().recent();
    EXPECT_NE(
        std::find_if(logged.begin(), logged.end(),
                     [](const std::string& l) { return l.find("control mode 3 does not exist") != l.npos; }),
        logged.end());

    struct Case {
        int mode;
        const char* what;
        std::function<void(InputState&)> feed;
        float steer;
    } cases[] = {
        {0, "touch buttons", [](InputState& in) { in.hold("left", InputSource::Touch); }, -1},
        {0, "tilt is ignored", [](InputState& in) { in.setAxis("tilt", 0.5f, InputSource::Sensor); }, 0},
        {0, "the wheel is ignored", [](InputState& in) { in.setAxis("steer", 0.5f, InputSource::Wheel); }, 0},
        {1, "tilt", [](InputState& in) { in.setAxis("tilt", 0.5f, InputSource::Sensor); }, 0.5f},
        {1, "touch steering is ignored", [](InputState& in) { in.hold("left", InputSource::Touch); }, 0},
        {2, "the wheel", [](InputState& in) { in.setAxis("steer", -0.25f, InputSource::Wheel); }, -0.25f},
        {2, "tilt is ignored", [](InputState& in) { in.setAxis("tilt", 0.5f, InputSource::Sensor); }, 0},
        {1, "the keyboard always", [](InputState& in) { in.keyDown("D"); }, 1},
        {2, "the gamepad always", [](InputState& in) { in.gamepadAxis("leftx", -1); }, -1},
    };
    for (const Case& c : cases) {
        for (InputSource s : {InputSource::Keyboard, InputSource::Gamepad, InputSource::Touch,
                              InputSource::Wheel, InputSource::Sensor}) {
            // Inputs stay held until released. Without this, the touch "left" of the first case
            // would still steer in the second, which is also mode 0, and give -1 instead of 0.
            run.input.releaseAll(s);
        }
        ASSERT_TRUE(run.kit.setControlMode(c.mode));
        c.feed(run.input);
        // The controls are worked out from the inputs on request, so no step is needed between
        // feeding and reading.
        EXPECT_FLOAT_EQ(run.kit.playerControls().steer, c.steer) << "mode " << c.mode << ": " << c.what;
    }
    // Gas and brake come from every source in every mode.
    run.input.hold("throttle", InputSource::Touch);
    run.input.gamepadAxis("lefttrigger", 1);
    EXPECT_FLOAT_EQ(run.kit.playerControls().throttle, 1);
    EXPECT_FLOAT_EQ(run.kit.playerControls().brake, 1);

    // The first run is still alive in mode 2, so the mode must belong to the run and not be shared
    // between them.
    DrivingRun next;
    EXPECT_EQ(next.kit.controlMode(), 0) << "a new run starts in mode 0";
}
