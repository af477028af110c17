// Physics hot paths, each against a bare Bullet world with the same bodies, in one run:
//  - a step of a field of 600 static trigger pieces with a ball rolling over it,
//  - contact bookkeeping: a step in which a body overlaps all 600 pieces (600 pairs staying),
//  - a frame of the tractor driving circles over the field, its implement (a trigger riding on
//    it) sweeping the pieces.
// Compare each BM_Furrow... with its BM_Bare... twin: the ratio is what our layer costs on top
// of Bullet (syncing transforms, writing poses back, tracking pairs, sending events).

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/kit/DrivingKit.h"
#include "engine/kit/VehiclePresets.h"
#include "engine/kit/WheelRaycaster.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/CollisionGroups.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

using namespace furrow;

namespace {

// Has to match the 30 x 20 grid in piecePosition, and both fields build exactly this many pieces,
// so the twins stay comparable.
constexpr int kPieces = 600;
constexpr float kStep = Time::kFixedStep;

// 30 x 20 pieces of 1 m, sunk half into the ground, like a field of one level.
Vec3 piecePosition(int i) {
    // The remainder picks the column along x and the integer division the row along z, both
    // centred on the origin. Piece 31 is column 1, row 1, so it lies at x = -13.5, z = -8.5.
    return {static_cast<float>(i % 30) - 14.5f, 0.0f, static_cast<float>(i / 30) - 9.5f};
}
// Slightly under the 1 m spacing, so neighbours keep a 2 cm gap.
const Vec3 kPieceSize{0.98f, 0.2f, 0.98f};
// Relative to the tractor's origin. With the height below, the box spans 0.05 to 0.35 above that
// origin, low enough to cut the pieces, whose tops are at 0.1.
const Vec3 kImplementAt{0, 0.2f, -2.2f};
const Vec3 kImplementSize{1.8f, 0.3f, 0.6f};

class StayCounter : public Behaviour {
  public:
    // Running total that is never reset; a reader takes the difference between two moments.
    long stays = 0;
    void onTriggerStay(Collider&) override { ++stays; }
};

} // namespace

FURROW_TYPE(StayCounter) {}

namespace {

// --- Our world ----------------------------------------------------------------------------------

struct FurrowField {
    // Only the tractor benchmark passes true; the other fields run without the kit, so its cost
    // stays out of their figures.
    explicit FurrowField(bool withKit = false) {
        world.log().setEcho(false);
        if (withKit) {
            DrivingKit::install(world);
        }
        // Kept so a benchmark can call physicsStep directly and time physics without the rest of a
        // frame.
        physics = &PhysicsWorld::install(world);
        scene = &world.startEmptyScene("field");
        Object& ground = scene->createObject("ground");
        // The box is 1 m thick, so its centre at -0.5 puts the top of the ground at height 0.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>()->setSize({200, 1, 200});
        for (int i = 0; i < kPieces; ++i) {
            Object& piece = scene->createObject("piece");
            piece.transform().setPosition(piecePosition(i));
            auto* box = piece.addComponent<BoxCollider>();
            box->setSize(kPieceSize);
            box->setTrigger(true);
        }
    }
    World world;
    PhysicsWorld* physics = nullptr;
    Scene* scene = nullptr;
};

// --- The bare world -------------------------------------------------------------------------------

struct BareField {
    BareField() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes bounding boxes only for active objects, so the 600 resting pieces
        // cost nothing there in each step.
        world.setForceUpdateAllAabbs(false);
        addStatic(groundShape, btVector3(0, -0.5f, 0), false);
        for (int i = 0; i < kPieces; ++i) {
            Vec3 p = piecePosition(i);
            addStatic(pieceShape, btVector3(p.x, p.y, p.z), true);
        }
    }
    // Members are destroyed in reverse order, so the objects would go before the world does.
    // Bullet's world still walks its remaining objects when it is destroyed, so they have to be
    // taken out first.
    ~BareField() {
        for (auto& o : statics) {
            world.removeCollisionObject(o.get());
        }
        for (auto& b : bodies) {
            world.removeRigidBody(b.get());
        }
    }
    // The shape is shared, not copied: all pieces point at one box, which the field owns and which
    // outlives them.
    void addStatic(btCollisionShape& shape, const btVector3& at, bool trigger) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        // Bullet still finds overlaps with such an object but lets them push nothing, which is
        // what a trigger needs.
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // Asleep from the start, so the step skips its bounding box. A pair is still tested as
        // long as the other object is awake.
        o->forceActivationState(ISLAND_SLEEPING);
        groups::Filter f = trigger ? groups::kStaticTrigger : groups::kStaticSolid;
        // Added only after its transform is set: the bounding box is computed here and is not
        // refreshed later for a sleeping object.
        world.addCollisionObject(o.get(), f.group, f.mask);
        statics.push_back(std::move(o));
    }
    // A body shaped like ours: one child in a compound.
    btRigidBody& addBody(btCollisionShape& child, const btVector3& at, float mass, bool kinematic) {
        auto compound = std::make_unique<btCompoundShape>();
        compound->addChildShape(btTransform::getIdentity(), &child);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            compound->calculateLocalInertia(mass, inertia);
        }
        // Zero mass means forces and contacts cannot move the body. A kinematic body gets it
        // whatever mass the caller passes, so the plate's 1 has no effect.
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, nullptr, compound.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // The pieces sleep, and Bullet skips a pair when both sides do, so a plate that dozed
            // off would end the very work being measured.
            body->forceActivationState(DISABLE_DEACTIVATION);
        }
        groups::Filter f = kinematic ? groups::kKinematic : groups::kDynamic;
        world.addRigidBody(body.get(), f.group, f.mask);
        // Moving the pointer leaves the compound where it is, so the body's raw pointer to it
        // stays valid.
        compounds.push_back(std::move(compound));
        bodies.push_back(std::move(body));
        // The vector holds pointers, so this reference survives later additions.
        return *bodies.back();
    }

    // Declaration order matters from here to the world: it is built from the four members before
    // it and must be destroyed before them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet takes half extents: this is the same 200 x 1 x 200 ground as in the other field.
    btBoxShape groundShape{btVector3(100, 0.5f, 100)};
    btBoxShape pieceShape{btVector3(kPieceSize.x / 2, kPieceSize.y / 2, kPieceSize.z / 2)};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// --- A ball rolling over the field ------------------------------------------------------------------

void BM_FurrowFieldStep(benchmark::State& state) {
    FurrowField f;
    Object& ball = f.scene->createObject("ball");
    // The height equals the radius, so the ball starts just resting on the ground. A crossing is
    // 30 m at 4 m/s, or 7.5 s of simulated time, before it is put back.
    ball.transform().setPosition({-15, 0.4f, 0.3f});
    auto* rb = ball.addComponent<Rigidbody>();
    ball.addComponent<SphereCollider>()->setRadius(0.4f);
    for (auto _ : state) {
        if (ball.transform().position().x > 15) {
            ball.transform().setPosition({-15, 0.4f, 0.3f});
        }
        // Set again before every step so that contact and friction cannot slow the ball and change
        // the load.
        rb->setVelocity({4, 0, 0});
        f.physics->physicsStep(f.world, kStep);
    }
    // A snapshot after the last step, not an average over the run.
    state.counters["pairs"] = static_cast<double>(f.physics->touchingPairs());
}
BENCHMARK(BM_FurrowFieldStep);

void BM_BareFieldStep(benchmark::State& state) {
    BareField f;
    btSphereShape sphere(0.4f);
    btRigidBody& ball = f.addBody(sphere, btVector3(-15, 0.4f, 0.3f), 1, false);
    for (auto _ : state) {
        if (ball.getWorldTransform().getOrigin().x() > 15) {
            btTransform t(btQuaternion::getIdentity(), btVector3(-15, 0.4f, 0.3f));
            ball.setWorldTransform(t);
            // The interpolation transform is a separate copy in Bullet, so it has to jump along
            // with the body.
            ball.setInterpolationWorldTransform(t);
            f.world.updateSingleAabb(&ball);
        }
        // Setting a velocity does not wake a sleeping Bullet body.
        ball.activate();
        ball.setLinearVelocity(btVector3(4, 0, 0));
        // Zero substeps makes Bullet take one step of exactly the time given, with no accumulator
        // that could run none or several.
        f.world.stepSimulation(kStep, 0, kStep);
    }
}
BENCHMARK(BM_BareFieldStep);

// --- Contact bookkeeping: one body overlapping every piece ----------------------------------------

void BM_FurrowAllPiecesTouching(benchmark::State& state) {
    FurrowField f;
    Object& plate = f.scene->createObject("plate");
    plate.transform().setPosition({0, 0.2f, 0});
    auto* rb = plate.addComponent<Rigidbody>();
    rb->isKinematic = true;
    // Spans 0.05 to 0.35 in height: 5 cm into the pieces and 5 cm clear of the ground. 30 x 20 m
    // covers the whole grid.
    plate.addComponent<BoxCollider>()->setSize({30, 0.3f, 20});
    auto* counter = plate.addComponent<StayCounter>();
    // A pair has to begin before it can stay, so the first contacts are made outside the timed
    // loop.
    f.physics->physicsStep(f.world, kStep);
    f.physics->physicsStep(f.world, kStep);
    long before = counter->stays;
    for (auto _ : state) {
        f.physics->physicsStep(f.world, kStep);
    }
    state.counters["pairs"] = static_cast<double>(f.physics->touchingPairs());
    // The stays from the two steps above are subtracted, and the maximum keeps the divisor from
    // being zero.
    state.counters["stays/step"] = static_cast<double>(counter->stays - before) /
                                   static_cast<double>(std::max<long>(1, state.iterations()));
    // Counts pieces rather than steps, so the rate reads per pair: 1000 steps are 600,000 items.
    state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_FurrowAllPiecesTouching);

void BM_BareAllPiecesTouching(benchmark::State& state) {
    BareField f;
    // Half extents of the same 30 x 0.3 x 20 plate as in the twin.
    btBoxShape plateShape(btVector3(15, 0.15f, 10));
    f.addBody(plateShape, btVector3(0, 0.2f, 0), 1, true);
    for (auto _ : state) {
        f.world.stepSimulation(kStep, 0, kStep);
    }
    state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_BareAllPiecesTouching);

// --- The tractor driving circles over the field -------------------------------------------------------

void BM_FurrowTractorOnField(benchmark::State& state) {
    FurrowField f(true);
    Object& tractor = buildVehicle(*f.scene, "tractor", tractorPreset(), {0, 0.05f, -3});
    // An implement behind it: a trigger riding on the tractor, sweeping the pieces.
    Object& implement = f.scene->createObject("implement", &tractor);
    // Local to the tractor, which starts at z = -3, so the blade begins at z = -5.2.
    implement.transform().setLocalPosition(kImplementAt);
    auto* blade = implement.addComponent<BoxCollider>();
    blade->setSize(kImplementSize);
    blade->setTrigger(true);
    InputState& input = *InputState::find(f.world);
    input.hold("throttle");
    input.hold("right");
    // The bare twin warms up for the same 100 steps, so both are timed from a comparable stretch
    // of the drive.
    f.world.step(100, kStep); // up to speed and into its circle
    for (auto _ : state) {
        f.world.frame(kStep); // one physics step and the frame around it
    }
    state.counters["pairs"] = static_cast<double>(f.physics->touchingPairs());
}
BENCHMARK(BM_FurrowTractorOnField);

void BM_BareTractorOnField(benchmark::State& state) {
    BareField f;
    // The same preset as the engine's tractor, so mass, wheels and engine agree between the twins.
    const VehiclePreset preset = tractorPreset();
    const VehicleSettings& s = preset.settings;
    btBoxShape chassis(
        btVector3(preset.chassisSize.x / 2, preset.chassisSize.y / 2, preset.chassisSize.z / 2));
    // The chassis box sits at its centre relative to the centre of mass, as in our compound.
    auto compound = std::make_unique<btCompoundShape>();
    Vec3 c = preset.chassisCenter - s.centerOfMass;
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)), &chassis);
    btVector3 inertia;
    compound->calculateLocalInertia(s.mass, inertia);
    btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(s.mass, nullptr, compound.get(), inertia));
    // A Bullet body's origin is its centre of mass, so that offset is added to the tractor's start
    // at (0, 0.05, -3).
    body.setWorldTransform(
        btTransform(btQuaternion::getIdentity(),
                    btVector3(s.centerOfMass.x, s.centerOfMass.y + 0.05f, s.centerOfMass.z - 3)));
    body.forceActivationState(DISABLE_DEACTIVATION);
    f.world.addRigidBody(&body, groups::kDynamic.group, groups::kDynamic.mask);

    // The engine kit's own raycaster, so what it costs is in the bare figure too.
    WheelRaycaster raycaster(f.world, body);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = s.suspensionStiffness;
    tuning.m_suspensionCompression = s.suspensionCompression;
    tuning.m_suspensionDamping = s.suspensionRelaxation;
    // Bullet wants centimetres here: a travel of 0.2 m becomes 20.
    tuning.m_maxSuspensionTravelCm = s.suspensionTravel * 100;
    tuning.m_frictionSlip = s.grip;
    // Each wheel may carry up to twice the tractor's weight: 19,620 N for a mass of 1000 kg.
    tuning.m_maxSuspensionForce = 2 * s.mass * 9.81f;
    btRaycastVehicle vehicle(tuning, &body, &raycaster);
    // Axis indices for right, up and forward: x, y and z.
    vehicle.setCoordinateSystem(0, 1, 2);
    for (std::size_t i = 0; i < s.wheelPositions.size(); ++i) {
        // The suspension hangs from a point one rest length above the wheel, measured from the
        // centre of mass. A wheel at height 0.4 with a rest length of 0.3 and the centre of mass
        // at 0.5 gives 0.2.
        Vec3 hp = s.wheelPositions[i] + Vec3{0, s.suspensionRestLength, 0} - s.centerOfMass;
        btWheelInfo& w =
            vehicle.addWheel(btVector3(hp.x, hp.y, hp.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                             s.suspensionRestLength, s.wheelRadius(i), tuning, hp.z > 0);
        w.m_rollInfluence = s.rollInfluence;
    }
    // The world updates the vehicle within each step; without this the engine forces and steering
    // would never reach the body.
    f.world.addAction(&vehicle);
    // The implement: a trigger object moved to follow the chassis before each step.
    btBoxShape bladeShape(btVector3(kImplementSize.x / 2, kImplementSize.y / 2, kImplementSize.z / 2));
    btCollisionObject blade;
    blade.setCollisionShape(&bladeShape);
    blade.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
    blade.forceActivationState(DISABLE_DEACTIVATION);
    // Shifts the implement from the tractor's origin to the centre of mass, the frame the body's
    // transform is in.
    const Vec3 bladeLocal = kImplementAt - s.centerOfMass;
    const btTransform bladeOffset(btQuaternion::getIdentity(),
                                  btVector3(bladeLocal.x, bladeLocal.y, bladeLocal.z));
    blade.setWorldTransform(body.getWorldTransform() * bladeOffset);
    f.world.addCollisionObject(&blade, groups::kMovingTrigger.group, groups::kMovingTrigger.mask);
    auto drive = [&] {
        blade.setWorldTransform(body.getWorldTransform() * bladeOffset);
        // Speed along the body's forward axis, in km/h: 10 m/s gives 36, and rolling backwards
        // gives a negative value.
        float kmh = body.getLinearVelocity().dot(body.getWorldTransform().getBasis().getColumn(2)) * 3.6f;
        // The force is shared equally by four wheels and drops to zero at top speed; nothing
        // brakes.
        float force = kmh < s.topSpeed ? s.engineForce * s.engineShare(kmh / s.topSpeed) / 4 : 0;
        // The steering angle blends with speed: at half the top speed it is midway between the two
        // settings. The clamp holds it at the second one beyond top speed.
        float lock =
            furrow::lerp(s.steerAngle, s.steerAngleAtTopSpeed, std::min(1.0f, std::abs(kmh) / s.topSpeed));
        // Relies on the preset having four wheels, with the steered pair at indices 2 and 3.
        for (int i = 0; i < 4; ++i) {
            vehicle.applyEngineForce(force, i);
            vehicle.setSteeringValue(i >= 2 ? lock * kDegToRad : 0, i);
        }
    };
    for (int i = 0; i < 100; ++i) {
        drive();
        f.world.stepSimulation(kStep, 0, kStep);
    }
    for (auto _ : state) {
        drive();
        f.world.stepSimulation(kStep, 0, kStep);
    }
    // These three are locals, destroyed before the field and unknown to its destructor, so they
    // have to leave the world here.
    f.world.removeCollisionObject(&blade);
    f.world.removeAction(&vehicle);
    f.world.removeRigidBody(&body);
}
BENCHMARK(BM_BareTractorOnField);

} // namespace

BENCHMARK_MAIN();
