#pragma once

#include "engine/anim/Animated.h"
#include "engine/anim/ResetOnCopy.h"
#include "engine/core/Math.h"

#include <vector>

namespace furrow {

struct Particle {
    Vec3 position; // world space
    Vec3 velocity;
    Vec3 rotation; // Euler degrees
    float size = 1;
    Color color;
    float age = 0;
    float lifetime = 1;
};

// The simulation of a particle effect; the renderer draws `particles()` as billboards. Particles
// leave the object's world position within `radius`, along its forward axis spread by up to
// `spreadAngle` degrees, and live in world space. Random draws come from the World's generator,
// so a seeded run repeats exactly.
//
// play() starts emitting (and playing). stop() ends both; the particles already out live on
// until their lifetime is over (isAlive()). A system that does not loop stops emitting after
// `duration` and stops playing once its last particle is gone.
class ParticleSystem final : public Animated {
  public:
    bool playOnAwake = true; // starts whenever it becomes enabled
    bool looping = true;
    float duration = 5.0f;      // of one emission cycle
    float emissionRate = 10.0f; // particles per second
    float lifetime = 5.0f;      // seconds
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Vec3 startRotation3D{};
    Color color;
    float gravity = 0.0f; // times standard gravity
    float spreadAngle = 25.0f;
    float radius = 0.0f;
    int maxParticles = 1000;
    // Metres per unit of `startSize`, for effects whose data speaks of sizes in other units
    // (clouds hundreds of units across).
    float sizeScale = 1.0f;
    // The particles travel with the object (a drifting cloud keeps its puffs together).
    bool simulateLocal = false;
    // Particles emitted at once whenever it starts playing, so an effect begins fully formed.
    int burst = 0;

    void play();
    void stop();
    // Removes every particle now.
    void clear();
    // Emits at once, playing or not.
    void emit(int count);
    bool isPlaying() const { return run_->playing; }
    bool isEmitting() const { return run_->emitting; }
    bool isAlive() const { return run_->playing || !run_->particles.empty(); }
    const std::vector<Particle>& particles() const { return run_->particles; }

    Stage stage() const override { return Stage::Effects; }

  protected:
    void advance(float dt) override;
    void becameLive() override;
    void stoppedLive() override;

  private:
    void spawn();
    struct Runtime {
        std::vector<Particle> particles;
        bool playing = false;
        bool emitting = false;
        float cycleTime = 0;
        double pending = 0; // fraction of a particle owed to the next frame
        Vec3 lastPosition;  // of the object, for particles that travel with it
        bool placed = false;
    };
    ResetOnCopy<Runtime> run_;
};

} // namespace furrow
