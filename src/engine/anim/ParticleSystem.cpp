/*
 * Emits particles at a steady rate plus a burst, ages them and removes them when their lifetime is
 * over. play() opens a cycle; each advance() first ages the existing particles, then emits new
 * ones through emit() and spawn(), and a cycle that does not loop ends by itself. Positions and
 * velocities are worked out only when the world is drawn, while counts and ages are kept either
 * way.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace furrow {

FURROW_TYPE(ParticleSystem) {
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("looping", &ParticleSystem::looping);
    t.field("duration", &ParticleSystem::duration);
    t.field("emissionRate", &ParticleSystem::emissionRate);
    t.field("lifetime", &ParticleSystem::lifetime);
    t.field("startSpeed", &ParticleSystem::startSpeed);
    t.field("startSize", &ParticleSystem::startSize);
    t.field("startRotation3D", &ParticleSystem::startRotation3D);
    t.field("color", &ParticleSystem::color);
    t.field("gravity", &ParticleSystem::gravity);
    t.field("spreadAngle", &ParticleSystem::spreadAngle);
    t.field("radius", &ParticleSystem::radius);
    t.field("maxParticles", &ParticleSystem::maxParticles);
    t.field("sizeScale", &ParticleSystem::sizeScale);
    t.field("simulateLocal", &ParticleSystem::simulateLocal);
    t.field("burst", &ParticleSystem::burst);
    t.op("Play", &ParticleSystem::play);
    t.op("Stop", &ParticleSystem::stop);
    t.op("Clear", &ParticleSystem::clear);
    t.op("Emit", &ParticleSystem::emit);
}

namespace {
constexpr float kGravity = 9.81f;
// Absorbs the rounding of summed frame times: five 0.1 s frames make a lifetime of 0.5 s.
constexpr float kTimeSlack = 1e-5f;
} // namespace

void ParticleSystem::play() {
    run_->playing = true;
    run_->emitting = true;
    run_->cycleTime = 0;
    run_->pending = 0;
    // The burst comes once per play(); a looping cycle does not repeat it.
    emit(burst);
}

void ParticleSystem::stop() {
    run_->playing = false;
    run_->emitting = false;
}

void ParticleSystem::clear() {
    run_->particles.clear();
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) {
        spawn();
    }
}

void ParticleSystem::becameLive() {
    if (playOnAwake) {
        play();
    }
}

void ParticleSystem::stoppedLive() {
    stop();
    clear();
}

void ParticleSystem::spawn() {
    auto& list = run_->particles;
    if (static_cast<int>(list.size()) >= maxParticles) {
        return;
    }
    // The draws come before the check of drawn(), so a run without a picture takes the same number
    // of random values and the world's sequence does not drift apart.
    Random& rng = world().random();
    // A direction in the cone about forward, and a start point on a disc across it.
    float tilt = rng.range(0.0f, std::max(spreadAngle, 0.0f)) * kDegToRad;
    float around = rng.range(0.0f, 360.0f) * kDegToRad;
    // The square root spreads points evenly over the disc's area: a value of 0.25 gives half the
    // radius, and the inner disc of that size holds a quarter of the area.
    float r = radius > 0 ? radius * std::sqrt(rng.value()) : 0.0f;
    float at = rng.range(0.0f, 360.0f) * kDegToRad;

    Particle p;
    if (world().drawn()) {
        const Transform& tr = transform();
        const Quat rot = tr.rotation();
        Vec3 dir{std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt)};
        Vec3 offset{r * std::cos(at), r * std::sin(at), 0.0f};
        p.position = tr.position() + rot * offset;
        p.velocity = rot * dir * startSpeed;
    }
    p.rotation = startRotation3D;
    p.size = startSize * sizeScale;
    p.color = color;
    p.lifetime = lifetime;
    list.push_back(p);
}

void ParticleSystem::advance(float dt) {
    if (dt <= 0) {
        return;
    }
    auto& rt = *run_;
    const Vec3 fall{0, -kGravity * gravity, 0};
    // Where particles are only matters to a picture; their number and ages matter to the game.
    const bool drawn = world().drawn();
    Vec3 carried{};
    if (drawn) {
        Vec3 here = transform().position();
        // Particles that simulate locally follow the emitter by its shift since the last step; on
        // the first step there is no earlier position to compare.
        carried = simulateLocal && rt.placed ? here - rt.lastPosition : Vec3{};
        rt.lastPosition = here;
        rt.placed = true;
    }
    std::erase_if(rt.particles, [&](Particle& p) {
        p.age += dt;
        if (p.age + kTimeSlack >= p.lifetime) {
            return true;
        }
        if (drawn) {
            p.velocity += fall * dt;
            p.position += p.velocity * dt + carried;
        }
        return false;
    });
    if (rt.emitting) {
        // Only the part of this frame inside the cycle emits.
        float emitFor = dt;
        rt.cycleTime += dt;
        if (!looping && rt.cycleTime + kTimeSlack >= duration) {
            // With duration 1, dt 0.25 and cycleTime going from 0.9 to 1.15, emitFor is 0.10. A
            // duration of 0 gives 0, leaving just the burst.
            emitFor = std::max(0.0f, dt - (rt.cycleTime - duration));
            rt.emitting = false;
        } else if (looping && duration > 0) {
            rt.cycleTime = std::fmod(rt.cycleTime, duration);
        }
        rt.pending += static_cast<double>(std::max(emissionRate, 0.0f)) * emitFor;
        // The slack keeps ten frames of 0.1 s at 10 per second from making 9 particles.
        auto count = static_cast<int>(std::floor(rt.pending + 1e-6));
        // The fraction carries over: 10 per second at 0.25 s gives 2.5, so 2 now and 3 next time.
        // The clamp covers a count that the slack rounded up. Particles refused at maxParticles
        // are not owed later.
        rt.pending = std::max(0.0, rt.pending - count);
        emit(count);
    }
    if (rt.playing && !rt.emitting && rt.particles.empty()) {
        rt.playing = false; // a finished cycle that does not loop
    }
}

} // namespace furrow
