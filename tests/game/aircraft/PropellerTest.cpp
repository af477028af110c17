// The rotors and the engine sound: strikes with and without a rigid body, the spin impulse and its
// decay, what zero engine force leaves, and the sound following the engine.
#include "SprayWorld.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/aircraft/HeliSounds.h"

namespace furrowdale::aircrafttest {
namespace {

// Model 0, the heavy drone: its ring rotors reach beyond the hull, so a rotor can strike alone.
constexpr int kHeavyModel = 0;
const std::string kRotor0 = "Drone/Drone0/Rotors/Rotor0";
const furrow::Vec3 kSomewhere{0, 3, -60};

struct Strike : SprayWorld {
    Strike() { startLevel(4, kHeavyModel); }
    HeliPropeller& rotor() { return *at(kRotor0).getComponent<HeliPropeller>(); }
    furrow::Vec3 rotorCentre() { return at(kRotor0).transform().position(); }
    // Puts `thing` in the rotor's disc, just off its centre, outward.
    void intoRotor(const std::string& thing) {
        const furrow::Vec3 out = furrow::normalize(rotorCentre() - drone().transform().position());
        at(thing).transform().setPosition(rotorCentre() + furrow::Vec3{out.x, 0, out.z} * 0.3f);
        run(0.06f); // enter, stay, and a step that acts on the stay
    }
    void engine(float share) { heli().CurEngineForce = heli().MaxEngineForce * share; }
};

TEST(RotorStrike, SomethingWithoutABodyGivesAnImpulseOfTenThatDecaysAtSixPerSecond) {
    Strike t;
    t.moveTo(kSomewhere);
    t.engine(1);
    t.intoRotor("Post");
    EXPECT_TRUE(t.rotor().hit());
    EXPECT_FLOAT_EQ(t.rotor().hitForce(), 10.0f);
    auto* sparks = t.rotor().HitParticles->getComponent<furrow::ParticleSystem>();
    EXPECT_TRUE(sparks->isEmitting());

    t.at("Post").transform().setPosition({60, 5, 0});
    t.run(0.04f);
    EXPECT_FALSE(t.rotor().hit());
    EXPECT_FALSE(sparks->isEmitting());
    const float left = t.rotor().hitForce();
    t.run(0.5f);
    EXPECT_NEAR(t.rotor().hitForce(), left - 6 * 0.5f, 1e-3f);
}

TEST(RotorStrike, ALightBodyGivesItsMassAndIsKnockedAwayAndUpAHeavyOneChangesNothing) {
    Strike t;
    t.moveTo(kSomewhere);
    t.engine(1);
    t.intoRotor("LightCrate");
    EXPECT_FLOAT_EQ(t.rotor().hitForce(), 2.0f);
    EXPECT_GT(t.at("LightCrate").getComponent<furrow::Rigidbody>()->velocity().y, 0.5f) << "knocked upwards";
    t.at("LightCrate").transform().setPosition({40, 5, 40});
    t.run(1.0f); // the impulse is spent

    t.intoRotor("HeavyCrate");
    EXPECT_TRUE(t.rotor().hit());
    EXPECT_LE(t.rotor().hitForce(), 0.0f) << "a heavy body leaves the impulse as it was";
}

TEST(RotorStrike, WhileItStrikesTheEngineLosesForceAboveThreeQuarters) {
    Strike t;
    t.moveTo(kSomewhere);
    t.engine(1);
    t.intoRotor("Post");
    // Every rotor in the drone's ring bleeds the same aircraft; one of them is enough here.
    EXPECT_LT(t.heli().CurEngineForce, t.heli().MaxEngineForce * 0.99f);
}

TEST(RotorStrike, AtZeroEngineForceBladesStandStillTheDiscIsClearTheSoundSilentAndContactsDoNothing) {
    Strike t;
    t.moveTo(kSomewhere);
    t.engine(0);
    furrow::Object& blades = *t.rotor().HeliBlades;
    const furrow::Quat before = blades.transform().localRotation();
    t.intoRotor("Post");
    EXPECT_FALSE(t.rotor().hit());
    EXPECT_FLOAT_EQ(t.rotor().hitForce(), 0.0f);
    EXPECT_EQ(blades.transform().localRotation(), before);
    auto* disc = t.rotor().BladesBlur->getComponent<furrow::MeshRenderer>();
    ASSERT_TRUE(disc->material.own);
    EXPECT_FLOAT_EQ(disc->material.own->color.a, 0.0f);
    auto* sound = t.at("Drone/EngineSound").getComponent<furrow::AudioSource>();
    EXPECT_FLOAT_EQ(sound->volume, 0.0f);
    EXPECT_FLOAT_EQ(sound->pitch, 0.1f);
    EXPECT_TRUE(sound->loop);
}

TEST(EngineSound, VolumeAndPitchFollowTheEngineForce) {
    Strike t;
    t.engine(0.5f);
    t.run(0.02f);
    const float share = t.heli().GetEngineForceValue();
    auto* sound = t.at("Drone/EngineSound").getComponent<furrow::AudioSource>();
    EXPECT_FLOAT_EQ(sound->volume, share);
    EXPECT_FLOAT_EQ(sound->pitch, share + 0.1f);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(sound->clip.name, "rotor_loop");
    // The blades turn by the share times 600 degrees a second, the disc fades in above a fifth.
    auto* disc = t.rotor().BladesBlur->getComponent<furrow::MeshRenderer>();
    EXPECT_NEAR(disc->material.own->color.a, t.rotor().engineForceValue() - 0.2f, 1e-5f);
}

} // namespace
} // namespace furrowdale::aircrafttest
