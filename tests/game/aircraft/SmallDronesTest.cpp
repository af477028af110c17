// The two small drone behaviours: one steers towards the velocity its held buttons ask for, by at
// most maxVelocityChange per axis and frame; the other is pushed once along a world axis per button.
#include "engine/core/MemoryStore.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/aircraft/DroneController.h"
#include "game/aircraft/dronecontrollerbyme.h"

#include <gtest/gtest.h>

namespace furrowdale::aircrafttest {
namespace {

constexpr float kFrame = 0.02f;

struct SmallDrone {
    furrow::World w;
    furrow::Object* o = nullptr;
    furrow::Rigidbody* body = nullptr;

    explicit SmallDrone(bool gravity) {
        w.log().setEcho(false);
        w.setStore(std::make_unique<furrow::MemoryStore>());
        furrow::PhysicsWorld::install(w);
        w.startEmptyScene("sky");
        o = &w.activeScene().createObject("Drone");
        o->transform().setPosition({0, 20, 0});
        body = o->addComponent<furrow::Rigidbody>();
        body->mass = 2;
        body->useGravity = gravity;
        o->addComponent<furrow::SphereCollider>();
        w.frame(kFrame);
    }
    void frame(int n = 1) { w.step(n, kFrame); }
};

TEST(dronecontrollerbyme, EachPairOfButtonsCancelsAndAloneMovesAlongTheDronesOwnAxis) {
    SmallDrone d(false);
    d.o->transform().setRotation(furrow::Quat::euler({0, 90, 0})); // facing world +x
    auto* c = d.o->addComponent<dronecontrollerbyme>();
    c->RightButton_Down();
    c->LeftButton_Down();
    c->UP_Down();
    c->Down_Down();
    c->forward_Down();
    c->back_Down();
    d.frame();
    EXPECT_EQ(c->sideways(), 0);
    EXPECT_EQ(c->dirUpDown, 0);
    EXPECT_EQ(c->forwardBack(), 0);
    EXPECT_NEAR(furrow::length(d.body->velocity()), 0.0f, 1e-5f);

    c->back_Up();
    d.frame();
    EXPECT_EQ(c->forwardBack(), 1);
    // Frame time times speed: 0.2 m/s along the drone's forward, which is world +x.
    EXPECT_NEAR(d.body->velocity().x, kFrame * 10, 1e-5f);
    EXPECT_NEAR(d.body->velocity().z, 0.0f, 1e-5f);
}

TEST(dronecontrollerbyme, AVelocityFarOffIsCorrectedByMaxVelocityChangeAFrame) {
    SmallDrone d(false);
    auto* c = d.o->addComponent<dronecontrollerbyme>();
    d.body->setVelocity({0, -25, 3});
    d.frame();
    EXPECT_NEAR(d.body->velocity().y, -15.0f, 1e-4f);
    EXPECT_NEAR(d.body->velocity().z, 0.0f, 1e-4f) << "a small difference goes in one frame";
    d.frame();
    EXPECT_NEAR(d.body->velocity().y, -5.0f, 1e-4f);
    d.frame();
    EXPECT_NEAR(d.body->velocity().y, 0.0f, 1e-4f);
    c->maxVelocityChange = 1;
    d.body->setVelocity({0, 4, 0});
    d.frame();
    EXPECT_NEAR(d.body->velocity().y, 3.0f, 1e-4f);
}

TEST(dronecontrollerbyme, WithNoButtonItHoldsItsPlaceAgainstGravity) {
    SmallDrone d(true);
    d.o->addComponent<dronecontrollerbyme>();
    d.frame(100);
    // Each step lets gravity pull for that step, each frame takes the speed away again: two
    // seconds leave it 0.4 m lower where a free fall would have taken 19.6 m.
    EXPECT_GT(d.o->transform().position().y, 19.5f);
    EXPECT_NEAR(d.body->velocity().y, 0.0f, 1e-4f);
}

TEST(DroneController, KeepsWhatItsPushesGaveItNeverFallingNorTurning) {
    SmallDrone d(true);
    auto* c = d.o->addComponent<DroneController>();
    EXPECT_FALSE(d.body->useGravity);
    EXPECT_TRUE(d.body->freezeRotationX && d.body->freezeRotationY && d.body->freezeRotationZ);
    d.frame(); // the body takes its new settings at the next step
    d.body->setVelocity({});
    c->upbool = true;
    c->UPMovUP();
    EXPECT_FALSE(c->upbool);
    c->RightMovUp();
    c->forwardUP();
    d.frame();
    const furrow::Vec3 v = d.body->velocity();
    EXPECT_NEAR(v.y, 10.0f / 2 * kFrame, 1e-5f);
    EXPECT_NEAR(v.x, 10.0f / 2 * kFrame, 1e-5f);
    EXPECT_NEAR(v.z, 10.0f / 2 * kFrame, 1e-5f);
    d.body->setAngularVelocity({1, 1, 1});
    d.frame(50);
    EXPECT_NEAR(d.body->velocity().y, v.y, 1e-5f) << "no gravity and no drag";
    EXPECT_EQ(d.o->transform().rotation(), furrow::Quat::identity());

    c->DownMovUp();
    c->LeftMovUP();
    c->ReverseUP();
    d.frame();
    EXPECT_NEAR(furrow::length(d.body->velocity()), 0.0f, 1e-5f);
}

} // namespace
} // namespace furrowdale::aircrafttest
