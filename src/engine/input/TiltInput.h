#pragma once
// The tilt sensor's part of the player's input: the "tilt" axis (source Sensor), which the
// driving kit reads in control mode 1.
//
// Readings come from the device's accelerometer, or a game controller's, through SDL's sensor
// events (SdlInput hands them over). Without any (a desktop without a motion pad, a headless
// run) the keyboard emulates a tilted device: holding "tiltleft" / "tiltright" (Q / E) turns a
// virtual device towards that side at kEmulatedDegreesPerSecond up to kEmulatedMaxDegrees, and
// letting go brings it back level at the same rate. The emulated readings go through the same
// steering (dead zone, clamp) as real ones.
//
// The level pose is calibrated at every scene start and whenever it is asked for (the kit asks
// when the player picks tilt steering).

#include "engine/core/WorldSystem.h"
#include "engine/input/InputState.h"
#include "engine/input/TiltSteering.h"

namespace furrow {

class World;

class TiltInput final : public WorldSystem {
  public:
    // Before the input state settles the frame.
    static constexpr int kSystemOrder = InputState::kSystemOrder - 10;
    static constexpr float kEmulatedDegreesPerSecond = 90;
    static constexpr float kEmulatedMaxDegrees = 45;
    // Emulation takes over when no reading has come for this long.
    static constexpr float kSensorSilenceSeconds = 1;

    explicit TiltInput(World& world);
    static TiltInput& install(World& world);
    static TiltInput* find(World& world);

    // One accelerometer reading (m/s², SDL's axes).
    void sensorSample(AccelSample sample);
    void calibrate() { steering_.calibrate(); }

    const TiltSteering& steering() const { return steering_; }
    bool emulating() const;
    float emulatedDegrees() const { return emulatedDegrees_; }

    void input(World& world) override;
    void sceneStarted(World& world, Scene& scene) override;

  private:
    World& world_;
    TiltSteering steering_;
    double lastSensorTime_ = -1e9; // real time of the last reading
    float emulatedDegrees_ = 0;
};

} // namespace furrow
