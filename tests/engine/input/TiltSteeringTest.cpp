#include "engine/input/TiltSteering.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/input/TiltInput.h"
#include "engine/kit/DrivingKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

using namespace furrow;

namespace {

constexpr float kG = 9.80665f;

struct Recorded {
    std::string phase;
    AccelSample sample;
};

std::vector<Recorded> readRecording(const std::string& file) {
    std::ifstream in(std::string(FURROW_FIXTURES) + "/tilt/" + file);
    std::vector<Recorded> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("phase,", 0) == 0) {
            continue;
        }
        std::istringstream fields(line);
        Recorded r;
        std::string seconds, x, y, z;
        std::getline(fields, r.phase, ',');
        std::getline(fields, seconds, ',');
        std::getline(fields, x, ',');
        std::getline(fields, y, ',');
        std::getline(fields, z, ',');
        r.sample = {std::stof(x), std::stof(y), std::stof(z)};
        rows.push_back(r);
    }
    return rows;
}

// The same recording, the whole hold turned by `degrees` about the screen's axis (the other
// landscape side, portrait, a pad).
AccelSample turned(AccelSample s, float degrees) {
    float a = degrees * 3.14159265f / 180;
    return {s.x * std::cos(a) - s.y * std::sin(a), s.x * std::sin(a) + s.y * std::cos(a), s.z};
}

AccelSample landscape(float degreesRight) {
    float a = degreesRight * 3.14159265f / 180;
    return {kG * std::cos(a), kG * std::sin(a), 0};
}

} // namespace

TEST(TiltSteering, RecordedHoldGivesDeadZoneProportionalSteerClampAndStraightWhenFlat) {
    auto rows = readRecording("landscape_hold.csv");
    ASSERT_EQ(rows.size(), 240u);
    for (float hold : {0.0f, 180.0f, -90.0f}) { // either landscape side, portrait
        SCOPED_TRACE(hold);
        TiltSteering tilt;
        tilt.calibrate();
        std::map<std::string, std::pair<float, float>> range; // lowest and highest steer per phase
        std::map<std::string, float> last;
        for (const Recorded& r : rows) {
            float steer = tilt.sample(turned(r.sample, hold));
            auto [it, fresh] = range.try_emplace(r.phase, steer, steer);
            it->second.first = std::min(it->second.first, steer);
            it->second.second = std::max(it->second.second, steer);
            last[r.phase] = steer;
        }
        EXPECT_TRUE(tilt.calibrated());
        EXPECT_EQ(range["level"], std::make_pair(0.0f, 0.0f));
        EXPECT_EQ(range["wobble"], std::make_pair(0.0f, 0.0f)); // inside the dead zone
        // 10 degrees: (10 - 4) / (30 - 4) of full lock, give or take the sensor's noise.
        EXPECT_NEAR(range["right10"].first, 6.0f / 26, 0.05f);
        EXPECT_NEAR(range["right10"].second, 6.0f / 26, 0.05f);
        EXPECT_EQ(range["left50"], std::make_pair(-1.0f, -1.0f));
        EXPECT_EQ(last["flat"], 0.0f);
    }
}

TEST(TiltSteering, CalibrationTakesTheHoldAtItsTimeAndWaitsForAUsableReading) {
    TiltSteering tilt;
    EXPECT_EQ(tilt.sample(landscape(20)), 0.0f); // not calibrated yet
    tilt.calibrate();
    EXPECT_EQ(tilt.sample({0.3f, 0.2f, kG}), 0.0f); // flat on a table: no level pose from that
    EXPECT_FALSE(tilt.calibrated());
    for (int i = 0; i < tilt.settings().calibrationSamples; ++i) {
        EXPECT_EQ(tilt.sample(landscape(20)), 0.0f);
    }
    ASSERT_TRUE(tilt.calibrated());
    EXPECT_EQ(tilt.sample(landscape(20)), 0.0f); // the held pose is level now
    EXPECT_NEAR(tilt.sample(landscape(37)), 13.0f / 26, 1e-4f);
    EXPECT_NEAR(tilt.sample(landscape(3)), -13.0f / 26, 1e-4f);
    // Across the ±180 degree seam the turn stays a small one.
    tilt.calibrate();
    for (int i = 0; i < tilt.settings().calibrationSamples; ++i) {
        tilt.sample(landscape(175));
    }
    EXPECT_NEAR(tilt.sample(landscape(-170)), 11.0f / 26, 1e-4f);
    EXPECT_EQ(tilt.sample({NAN, 1, 1}), 0.0f);
}

TEST(TiltInput, KeysEmulateATiltedDeviceUntilASensorSpeaks) {
    World w;
    w.log().setEcho(false);
    DrivingKit& kit = DrivingKit::install(w);
    TiltInput& tilt = TiltInput::install(w);
    InputState& input = InputState::install(w);
    w.startEmptyScene("level");
    w.step(5, 1.0f / 60); // the level pose from the emulated level device
    ASSERT_TRUE(tilt.emulating());
    ASSERT_TRUE(tilt.steering().calibrated());

    input.keyDown("E");
    w.step(15, 1.0f / 60); // a quarter second: 22.5 degrees
    EXPECT_NEAR(tilt.emulatedDegrees(), 22.5f, 0.01f);
    EXPECT_NEAR(input.axis("tilt"), 18.5f / 26, 1e-3f);
    EXPECT_EQ(kit.playerControls().steer, 0.0f); // buttons mode: tilt does not steer
    w.step(30, 1.0f / 60);
    EXPECT_NEAR(tilt.emulatedDegrees(), 45.0f, 0.01f);
    EXPECT_EQ(input.axis("tilt"), 1.0f);

    // Picking tilt steering makes the lean the player has then level.
    ASSERT_TRUE(kit.setControlMode(static_cast<int>(ControlMode::Tilt)));
    w.step(6, 1.0f / 60);
    EXPECT_EQ(kit.playerControls().steer, 0.0f);
    input.keyUp("E");
    w.step(15, 1.0f / 60);
    EXPECT_NEAR(kit.playerControls().steer, -18.5f / 26, 1e-3f);
    input.keyDown("Q");
    w.step(60, 1.0f / 60);
    EXPECT_EQ(kit.playerControls().steer, -1.0f);
    input.keyUp("Q");

    // A real reading ends the emulation and brings a level pose of its own.
    tilt.sensorSample(landscape(90));
    EXPECT_FALSE(tilt.emulating());
    for (int i = 0; i < 10; ++i) {
        tilt.sensorSample(landscape(90));
    }
    tilt.sensorSample(landscape(110));
    w.step(1, 1.0f / 60);
    EXPECT_NEAR(kit.playerControls().steer, 16.0f / 26, 1e-3f);
    EXPECT_FALSE(tilt.emulating());

    // The next level starts from the hold the player has then.
    w.startEmptyScene("next");
    EXPECT_FALSE(tilt.steering().calibrated());
}
