/*
 * Checks the particle system's playing states, its counts and its use of the world's random
 * numbers. Expected counts follow from the emission rate times the time for which particles are
 * emitted or live. The fixture tests step 0.1 s frames, while the seeded tests build their own
 * worlds, so that whole runs can be compared with each other.
 */
#include "AnimTestTypes.h"

#include "engine/anim/ParticleSystem.h"

using namespace furrow;
using namespace furrow::animtest;

namespace {

class ParticleTest : public MotionFixture {
  protected:
    ParticleSystem& system(bool playOnAwake = false) {
        Object& o = scene.createObject("Dust");
        // The object stays inactive until the settings are in, so a system that plays on awake
        // starts with them.
        o.setActive(false);
        auto* p = o.addComponent<ParticleSystem>();
        p->playOnAwake = playOnAwake;
        p->emissionRate = 10;
        p->lifetime = 0.5f;
        p->startSpeed = 2;
        p->startSize = 0.25f;
        p->startRotation3D = {0, 0, 45};
        p->color = {1, 0.5f, 0, 1};
        o.setActive(true);
        return *p;
    }
};

} // namespace

// Ten frames emit about ten particles, but each lives 0.5 s, so five remain. With the emitter at
// the origin, every position must equal velocity times age. After stop() the playing state ends at
// once, while the living particles need up to five more frames to run out.
TEST_F(ParticleTest, PlayAndStopSetTheEmittingState) {
    ParticleSystem& p = system();
    step(5);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.particles().empty());
    p.play();
    EXPECT_TRUE(p.isPlaying());
    EXPECT_TRUE(p.isEmitting());
    step(10);
    EXPECT_EQ(p.particles().size(), 5u); // 0.5 s of life at 10 per second
    for (const Particle& q : p.particles()) {
        EXPECT_LE(q.age, 0.5f);
        EXPECT_GT(q.velocity.z, 0.0f); // out along forward
        expectNear(q.position, q.velocity * q.age);
        EXPECT_EQ(q.size, 0.25f);
        EXPECT_EQ(q.rotation, (Vec3{0, 0, 45}));
        EXPECT_EQ(q.color, (Color{1, 0.5f, 0, 1}));
    }
    p.stop();
    EXPECT_FALSE(p.isEmitting());
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.isAlive());
    step(4);
    EXPECT_FALSE(p.particles().empty());
    step(1);
    EXPECT_TRUE(p.particles().empty());
    EXPECT_FALSE(p.isAlive());
}

// A cycle of 0.3 s at 10 per second emits three particles. Unlike after stop(), the system still
// counts as playing while they live, and it ends by itself once their one second is over.
TEST_F(ParticleTest, ANonLoopingCycleEndsOnItsOwn) {
    ParticleSystem& p = system(true);
    p.looping = false;
    p.duration = 0.3f;
    p.lifetime = 1;
    p.play();
    step(3);
    EXPECT_EQ(p.particles().size(), 3u);
    EXPECT_FALSE(p.isEmitting());
    EXPECT_TRUE(p.isPlaying());
    step(10);
    EXPECT_TRUE(p.particles().empty());
    EXPECT_FALSE(p.isPlaying());
}

// Asking for ten at once is cut to the maximum of three. The 20 frames then span 2 s of real time,
// four times the lifetime, so particles that still aged at time scale 0 would be gone.
TEST_F(ParticleTest, CapsAndTimeScaleZero) {
    ParticleSystem& p = system(true);
    p.maxParticles = 3;
    p.emit(10);
    EXPECT_EQ(p.particles().size(), 3u);
    world.time().setTimeScale(0);
    std::vector<Vec3> before;
    for (const auto& q : p.particles()) {
        before.push_back(q.position);
    }
    step(20);
    ASSERT_EQ(p.particles().size(), 3u);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(p.particles()[i].position, before[i]);
    }
}

// The seed is set before the scene is made, so every draw of a run comes from it. Equal seeds must
// give exactly equal positions; the check for an empty list keeps two runs without particles from
// passing as equal.
TEST(Particles, RepeatWithTheWorldsSeed) {
    auto run = [](std::uint32_t seed) {
        World w;
        w.random().seed(seed);
        installMotion(w);
        Object& o = w.startEmptyScene("s").createObject("Smoke");
        auto* p = o.addComponent<ParticleSystem>();
        p->spreadAngle = 40;
        p->radius = 0.5f;
        p->gravity = 0.2f;
        w.step(12, 0.05f);
        std::vector<float> out;
        for (const auto& q : p->particles()) {
            out.insert(out.end(), {q.position.x, q.position.y, q.position.z});
        }
        return out;
    };
    auto a = run(7);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, run(7));
    EXPECT_NE(a, run(8));
}

// A world nothing draws leaves out where particles are, and nothing else: the same particles live
// for the same time, and the game's random numbers come out as in a drawn world.
TEST(Particles, AnUndrawnWorldKeepsTheCountsAndTheRandomNumbers) {
    struct Run {
        std::vector<float> ages;
        float nextRandom;
    };
    auto run = [](bool drawn) {
        World w;
        w.setDrawn(drawn);
        w.random().seed(3);
        installMotion(w);
        Object& o = w.startEmptyScene("s").createObject("Smoke");
        o.transform().setPosition({4, 0, 0});
        auto* p = o.addComponent<ParticleSystem>();
        p->radius = 0.5f; // a fourth number a particle
        p->simulateLocal = true;
        p->burst = 3;
        p->play();
        Run r;
        for (int i = 0; i < 30; ++i) {
            // The emitter moves in each frame, with particles simulated in its local space, so the
            // two runs are compared on a moving system.
            o.transform().translate({0.1f, 0, 0});
            w.frame(0.05f);
        }
        for (const auto& q : p->particles()) {
            r.ages.push_back(q.age);
        }
        // One number drawn at the end shows how far the generator has advanced. If the undrawn run
        // had skipped a draw for a start position, this value would no longer match.
        r.nextRandom = w.random().value();
        return r;
    };
    const Run drawn = run(true), undrawn = run(false);
    EXPECT_FALSE(drawn.ages.empty());
    EXPECT_EQ(undrawn.ages, drawn.ages);
    EXPECT_EQ(undrawn.nextRandom, drawn.nextRandom);
}
