#pragma once
// Steering from an accelerometer, held like a steering wheel.
//
// Samples are in m/s² on SDL's axes (phones in their natural orientation and game controllers
// alike: +x right, +y up, +z towards the player; at rest the reading points away from the
// ground). Turning the device about the axis that points out of its screen turns the gravity
// reading within the screen plane; the steering angle is that turn, measured from the pose taken
// at calibration. So any hold calibrates out (either landscape side, portrait, a pad in the
// hands) and leaning the device back or forward changes nothing.
//
// Around level there is a dead zone; past the full-lock angle the steer is clamped at ±1. A
// device held nearly flat has no usable in-plane reading and steers straight.

namespace furrow {

struct AccelSample {
    float x = 0, y = 0, z = 0;
};

class TiltSteering {
  public:
    struct Settings {
        float deadZoneDegrees = 4;
        float fullLockDegrees = 30;
        // Below this in-plane reading (about 15° from flat) the turn cannot be told.
        float minInPlane = 2.5f;
        // Usable samples averaged into the level pose.
        int calibrationSamples = 5;
    };

    TiltSteering() = default;
    explicit TiltSteering(Settings settings) : settings_(settings) {}

    // The next usable samples become the level pose; until then the steer is 0.
    void calibrate();
    bool calibrated() const { return calibrated_; }

    // Takes one sample and returns the steer it gives, -1 (left) .. 1 (right).
    float sample(AccelSample s);
    float steer() const { return steer_; }
    // The turn from the level pose in degrees, positive to the right (0 before calibration).
    float angleDegrees() const { return angle_; }

    const Settings& settings() const { return settings_; }

  private:
    Settings settings_;
    bool calibrated_ = false;
    int gathered_ = 0;
    float sumX_ = 0, sumY_ = 0; // of unit in-plane readings while calibrating
    float levelRadians_ = 0;
    float angle_ = 0;
    float steer_ = 0;
};

} // namespace furrow
