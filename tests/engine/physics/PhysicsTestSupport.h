#pragma once
// A world with physics, helpers to build bodies and colliders, and a behaviour that writes every
// contact event it gets into the run's contact log.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace furrow::physicstest {

// One line per event: "<step> <receiver> <event> <other>", e.g. "17 ball trigger-enter zone".
struct ContactLog {
    std::vector<std::string> lines;
    std::vector<Collision> collisions; // copies of what collision events carried, in order
};

class ContactRecorder : public Behaviour {
  public:
    void onTriggerEnter(Collider& other) override { note("trigger-enter", other); }
    void onTriggerStay(Collider& other) override { note("trigger-stay", other); }
    void onTriggerExit(Collider& other) override { note("trigger-exit", other); }
    void onCollisionEnter(const Collision& c) override { noteCollision("collision-enter", c); }
    void onCollisionStay(const Collision& c) override { noteCollision("collision-stay", c); }
    void onCollisionExit(const Collision& c) override { noteCollision("collision-exit", c); }

  private:
    void note(const char* what, const Collider& other);
    void noteCollision(const char* what, const Collision& c);
};

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest();

    Object& object(const std::string& name, Vec3 position = {}, Object* parent = nullptr);
    Object& staticBox(const std::string& name, Vec3 position, Vec3 size, bool trigger = false);
    // A dynamic body with a sphere collider, no gravity unless asked.
    Object& ball(const std::string& name, Vec3 position, float radius = 0.5f, bool gravity = false);
    ContactRecorder& record(Object& o) { return *o.addComponent<ContactRecorder>(); }
    void steps(int n) { world.step(n, Time::kFixedStep); }

    std::vector<std::string>& lines() { return world.classState<ContactLog>().lines; }
    std::vector<Collision>& collisions() { return world.classState<ContactLog>().collisions; }
    // The log lines of one receiver, or of one step, sorted: Bullet gives no order within a step.
    std::vector<std::string> linesOf(const std::string& receiver) const;
    std::vector<std::string> linesAt(long step) const;

    World world;
    PhysicsWorld& physics;
    Scene& scene;
};

void expectNear(Vec3 actual, Vec3 expected, float eps = 1e-3f);

} // namespace furrow::physicstest
