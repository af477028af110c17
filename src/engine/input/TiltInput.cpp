/*
 * Turns accelerometer readings into the tilt axis. Real samples go into the steering as they
 * arrive; input() adds an emulated one when they have stopped, then writes the steering's result
 * to InputState each frame.
 */
#include "engine/input/TiltInput.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace furrow {

namespace {
constexpr float kGravity = 9.80665f;
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
} // namespace

TiltInput::TiltInput(World& world) : world_(world) {}

TiltInput& TiltInput::install(World& world) {
    InputState::install(world);
    if (TiltInput* existing = world.find<TiltInput>()) {
        return *existing;
    }
    TiltInput& tilt = world.install<TiltInput>(world);
    world.addSystem(tilt, kSystemOrder);
    return tilt;
}

TiltInput* TiltInput::find(World& world) {
    return world.find<TiltInput>();
}

void TiltInput::sensorSample(AccelSample sample) {
    // Must be asked before lastSensorTime_ is updated, or the silence would already look over.
    if (emulating()) {
        // A device that starts talking (a pad plugged in) gets a level pose of its own.
        steering_.calibrate();
        emulatedDegrees_ = 0;
    }
    lastSensorTime_ = world_.time().realtimeSinceStartup();
    steering_.sample(sample);
}

bool TiltInput::emulating() const {
    return world_.time().realtimeSinceStartup() - lastSensorTime_ > kSensorSilenceSeconds;
}

void TiltInput::sceneStarted(World&, Scene&) {
    calibrate();
}

void TiltInput::input(World& world) {
    InputState& state = InputState::install(world);
    if (emulating()) {
        float target = 0;
        // Holding both sides, or neither, leaves the target at level.
        if (state.held("tiltleft") != state.held("tiltright")) {
            target = state.held("tiltright") ? kEmulatedMaxDegrees : -kEmulatedMaxDegrees;
        }
        // At 60 frames a second the step is 1.5 degrees, so full tilt takes half a second.
        // Unscaled time keeps that rate under a changed time scale.
        float step = kEmulatedDegreesPerSecond * world.time().unscaledDeltaTime();
        emulatedDegrees_ += std::clamp(target - emulatedDegrees_, -step, step);
        // A device held in landscape, turned by the emulated angle (to the right when positive).
        float a = emulatedDegrees_ * kRadians;
        // The steering takes atan2(y, x), which gives back exactly this angle; level reads
        // (kGravity, 0, 0).
        steering_.sample({kGravity * std::cos(a), kGravity * std::sin(a), 0});
    }
    state.setAxis("tilt", steering_.steer(), InputSource::Sensor);
}

} // namespace furrow
