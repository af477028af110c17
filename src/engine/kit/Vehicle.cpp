/*
 * Drives a raycast-wheel vehicle from its settings and controls. In a physics step the rig is
 * checked or rebuilt first, then the controls are chosen and turned into engine force, brake and
 * steering for the wheels. The frame update reads the resulting suspension and spin back from the
 * rig to pose the wheel objects. The rig is a disposable product of the settings: built_ remembers
 * what it was made from, and disabling the vehicle throws it away.
 */
#include "engine/kit/Vehicle.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/kit/DrivingKit.h"
#include "engine/kit/VehiclePresets.h"
#include "engine/kit/VehicleRig.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace furrow {

FURROW_TYPE(Vehicle) {
    t.field("playerControllable", &Vehicle::playerControllable);
    t.field("mass", &Vehicle::mass);
    t.field("centerOfMass", &Vehicle::centerOfMass);
    t.field("engineForce", &Vehicle::engineForce);
    t.field("engineCurve", &Vehicle::engineCurve);
    t.field("topSpeed", &Vehicle::topSpeed);
    t.field("reverseSpeed", &Vehicle::reverseSpeed);
    t.field("brakeForce", &Vehicle::brakeForce);
    t.field("handbrakeForce", &Vehicle::handbrakeForce);
    t.field("steerAngle", &Vehicle::steerAngle);
    t.field("steerAngleAtTopSpeed", &Vehicle::steerAngleAtTopSpeed);
    t.field("steerRate", &Vehicle::steerRate);
    t.field("rearSteer", &Vehicle::rearSteer);
    t.field("frontDrive", &Vehicle::frontDrive);
    t.field("rearDrive", &Vehicle::rearDrive);
    t.field("wheelPositions", &Vehicle::wheelPositions);
    t.field("wheelRadii", &Vehicle::wheelRadii);
    t.field("suspensionRestLength", &Vehicle::suspensionRestLength);
    t.field("suspensionTravel", &Vehicle::suspensionTravel);
    t.field("suspensionStiffness", &Vehicle::suspensionStiffness);
    t.field("suspensionCompression", &Vehicle::suspensionCompression);
    t.field("suspensionRelaxation", &Vehicle::suspensionRelaxation);
    t.field("grip", &Vehicle::grip);
    t.field("rollInfluence", &Vehicle::rollInfluence);
    t.field("wheelObjects", &Vehicle::wheelObjects);
    t.field("preset", &Vehicle::preset);
    t.field("cameraTarget", &Vehicle::cameraTarget);
    t.op("Stop", &Vehicle::Stop);
    t.op("SetSpeed", &Vehicle::setSpeed);
    t.op("ApplyPreset", &Vehicle::ApplyPreset);
}

namespace {

constexpr float kMsToKmh = 3.6f;
// Below this the vehicle counts as stopped: brake turns into reverse, a released pedal holds it.
constexpr float kStoppedKmh = 1.0f;
// With no pedal pressed it rolls out on this share of its brakes (engine braking).
constexpr float kCoastBrake = 0.15f;

// std::clamp would let NaN through, so non-finite input is turned into 0 before it can reach the
// physics.
float clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

} // namespace

Vehicle::Vehicle() = default;

// A copy drives on its own: it gets its own rig when it first steps.
Vehicle::Vehicle(const Vehicle& o)
    : Behaviour(o), VehicleSettings(o), playerControllable(o.playerControllable), controls(o.controls),
      wheelObjects(o.wheelObjects), preset(o.preset), cameraTarget(o.cameraTarget) {}

// Defined here because the header merely forward-declares VehicleRig, and unique_ptr needs the
// full type to delete it.
Vehicle::~Vehicle() = default;

void Vehicle::awake() {
    if (!preset.empty()) {
        ApplyPreset(preset);
    }
}

void Vehicle::onEnable() {
    if (DrivingKit* kit = DrivingKit::find(world())) {
        kit->vehicleEnabled(*this);
    } else {
        world().log().line("Vehicle on '" + object().path() +
                           "': this run has no driving kit, so it does nothing");
    }
}

void Vehicle::onDisable() {
    if (DrivingKit* kit = DrivingKit::find(world())) {
        kit->vehicleDisabled(*this);
    }
    // The next step after enabling builds a new rig.
    rig_.reset();
}

Rigidbody* Vehicle::rigidbody() const {
    return object().getComponent<Rigidbody>();
}

void Vehicle::ApplyPreset(const std::string& name) {
    auto tuned = presetNamed(name);
    if (!tuned) {
        world().log().line("Vehicle on '" + object().path() + "': no preset '" + name +
                           "' (tractor, harvester, truck)");
        return;
    }
    // The cast assigns the settings part alone, so controls, wheel objects and the camera target
    // survive. Changed wheels take effect when the next step rebuilds the rig.
    static_cast<VehicleSettings&>(*this) = tuned->settings;
}

// Compares the values baked into the rig or body when it is built. Engine, brake and steering
// settings are missing on purpose: drive() reads them afresh, so they need no rebuild. A new
// setting that the rig's constructor uses must be added here.
bool Vehicle::layoutChanged() const {
    const VehicleSettings& b = built_;
    return wheelPositions != b.wheelPositions || wheelRadii != b.wheelRadii ||
           suspensionRestLength != b.suspensionRestLength || suspensionTravel != b.suspensionTravel ||
           suspensionStiffness != b.suspensionStiffness || suspensionCompression != b.suspensionCompression ||
           suspensionRelaxation != b.suspensionRelaxation || grip != b.grip ||
           rollInfluence != b.rollInfluence || !(centerOfMass == b.centerOfMass) || mass != b.mass;
}

// Returns true when a live rig matching the settings exists, building one if needed. On failure
// the step is skipped and tried again next time; reported_ limits the log to one message until a
// build succeeds.
bool Vehicle::ensureRig() {
    Rigidbody* rb = rigidbody();
    if (!rb) {
        if (!reported_) {
            reported_ = true;
            world().log().line("Vehicle on '" + object().path() + "' needs a Rigidbody on its object");
        }
        return false;
    }
    if (rig_ && rig_->alive() && !layoutChanged()) {
        return true;
    }
    if (std::string why = problems(); !why.empty()) {
        if (!reported_) {
            reported_ = true;
            world().log().line("Vehicle on '" + object().path() + "': " + why);
        }
        return false;
    }
    PhysicsWorld* physics = PhysicsWorld::find(world());
    if (!physics) {
        return false;
    }
    rb->mass = mass;
    rb->centerOfMass = centerOfMass;
    btRigidBody* body = bulletBody(*rb);
    if (!body) {
        return false;
    }
    // The old rig must leave the world first: the assignment below constructs the new one before
    // destroying the old, and both would briefly act on the same body.
    rig_.reset();
    rig_ = std::make_unique<VehicleRig>(bulletWorld(*physics), *rb, *body, *this, centerOfMass);
    built_ = *this;
    reported_ = false;
    return true;
}

// The active vehicle is looked up every step, so a change of vehicle hands over control at the
// next step. Other vehicles run on their own controls field.
void Vehicle::fixedUpdate() {
    if (!ensureRig()) {
        return;
    }
    DrivingKit* kit = DrivingKit::find(world());
    bool player = kit && kit->activeVehicle() == this;
    last_ = player ? kit->playerControls() : controls;
    drive(last_);
}

// Needs a rig that ensureRig() has just approved, because wheel indices are used for both the rig
// and wheelPositions.
void Vehicle::drive(const VehicleControls& c) {
    const float fwd = forwardSpeed();
    const float throttle = clamp01(c.throttle), brake = clamp01(c.brake), hand = clamp01(c.handbrake);
    float engine = 0;  // newtons, all driven wheels together; negative backs up
    float braking = 0; // share of brakeForce
    if (throttle > 0) {
        if (fwd < -kStoppedKmh) {
            braking = throttle; // rolling backwards: gas brakes first
        } else {
            engine = throttle * engineForce * engineShare(fwd / topSpeed);
        }
    }
    // At 20 km/h the pedal brakes; at 1 km/h or less it backs up instead, provided gas is
    // released. With both pedals down, the brake wins above 1 km/h and gas wins below that.
    if (brake > 0) {
        if (fwd > kStoppedKmh) {
            braking = std::max(braking, brake);
        } else if (throttle == 0 && reverseSpeed > 0) {
            // The minus turns backward speed into a positive share: at -4 km/h with a reverseSpeed
            // of 8 it is 0.5.
            engine = -brake * engineForce * engineShare(-fwd / reverseSpeed);
        }
    }
    // Full brakes hold a standing vehicle on a slope, while a rolling one gets 15%: of 50000 N
    // that is 7500 N.
    if (throttle == 0 && brake == 0) {
        braking = std::abs(fwd) < kStoppedKmh ? 1.0f : kCoastBrake;
    }
    if (braking > 0) {
        engine = 0; // Bullet only brakes a wheel without engine force
    }

    // Less lock the faster it goes, and the wheels take time to turn.
    float lock = lerp(steerAngle, steerAngleAtTopSpeed, std::clamp(std::abs(fwd) / topSpeed, 0.0f, 1.0f));
    // With 32° of lock at rest and 16° at a top speed of 20 km/h, full steer at 10 km/h asks for
    // 24°.
    float wanted = (std::isfinite(c.steer) ? std::clamp(c.steer, -1.0f, 1.0f) : 0.0f) * lock;
    float turn = steerRate * Time::kFixedStep;
    // Moves towards the wanted angle by at most one step's worth of steerRate, without
    // overshooting.
    steer_ += std::clamp(wanted - steer_, -turn, turn);

    const int n = rig_->wheelCount();
    int driven = 0, rear = 0;
    // Counted beforehand because the forces are shared out: 30000 N over two driven wheels is
    // 15000 N each. A wheel at z = 0 counts as rear.
    for (int i = 0; i < n; ++i) {
        bool front = wheelPositions[static_cast<std::size_t>(i)].z > 0;
        driven += (front ? frontDrive : rearDrive) ? 1 : 0;
        rear += front ? 0 : 1;
    }
    for (int i = 0; i < n; ++i) {
        bool front = wheelPositions[static_cast<std::size_t>(i)].z > 0;
        bool isDriven = front ? frontDrive : rearDrive;
        float wheelEngine = isDriven && driven > 0 ? engine / static_cast<float>(driven) : 0.0f;
        float wheelBrake = braking * brakeForce / static_cast<float>(n);
        // The larger brake applies, so the handbrake cannot weaken the pedal. With 60000 N over
        // two rear wheels it gives 30000 N each, against 12500 N from a full 50000 N pedal over
        // four.
        if (!front && hand > 0 && rear > 0) {
            wheelEngine = 0;
            wheelBrake = std::max(wheelBrake, hand * handbrakeForce / static_cast<float>(rear));
        }
        bool steered = rearSteer ? !front : front;
        // Rear wheels turn the opposite way to swing the vehicle in the same direction.
        float wheelSteer = steered ? (rearSteer ? -steer_ : steer_) * kDegToRad : 0.0f;
        rig_->setWheel(i, wheelEngine, wheelBrake, wheelSteer);
    }
}

void Vehicle::update() {
    placeWheelObjects();
}

void Vehicle::placeWheelObjects() {
    if (!rig_ || !rig_->alive()) {
        return;
    }
    int n = std::min(static_cast<int>(wheelObjects.size()), rig_->wheelCount());
    wheelBase_.resize(wheelObjects.size(), Quat::identity());
    for (int i = 0; i < n; ++i) {
        auto index = static_cast<std::size_t>(i);
        Object* w = wheelObjects[index].get();
        // The pose is written in local space, which matches wheelPositions only for direct
        // children.
        if (!w || w->parent() != &object()) {
            continue;
        }
        if (wheelBase_[index] == Quat::identity()) {
            wheelBase_[index] = w->transform().localRotation();
        }
        bool front = wheelPositions[index].z > 0;
        bool steered = rearSteer ? !front : front;
        float steer = steered ? (rearSteer ? -steer_ : steer_) : 0.0f;
        // Positive when the spring is compressed, which raises the wheel: rest 0.4 and length 0.3
        // lift it by 0.1.
        float drop = suspensionRestLength - rig_->suspensionLength(i);
        w->transform().setLocalPosition(wheelPositions[index] + Vec3{0, drop, 0});
        // Applied from right to left: own rotation, spin about the axle, then steer about the
        // vertical, so the axle turns with the steering.
        w->transform().setLocalRotation(Quat::angleAxis(steer, Vec3::up()) *
                                        Quat::angleAxis(rig_->spin(i) * kRadToDeg, Vec3::right()) *
                                        wheelBase_[index]);
    }
}

// Along the ground only: between steps Bullet's body velocity carries the springs' push against
// the next step's gravity, which would read as speed on a parked vehicle.
float Vehicle::speed() const {
    Rigidbody* rb = rigidbody();
    if (!rb) {
        return 0.0f;
    }
    Vec3 v = rb->velocity();
    // The vehicle's own up is used, so driving along a slope still counts in full.
    Vec3 up = transform().up();
    return length(v - up * dot(v, up)) * kMsToKmh;
}

float Vehicle::forwardSpeed() const {
    Rigidbody* rb = rigidbody();
    return rb ? dot(rb->velocity(), transform().forward()) * kMsToKmh : 0.0f;
}

void Vehicle::setSpeed(float kmh) {
    Rigidbody* rb = rigidbody();
    if (!rb || !std::isfinite(kmh)) {
        return;
    }
    // Replaces the whole velocity, including any sideways or falling part; 36 km/h becomes 10 m/s.
    rb->setVelocity(transform().forward() * (kmh / kMsToKmh));
    if (kmh == 0) {
        rb->setAngularVelocity({});
        if (rig_) {
            rig_->stopWheels();
        }
    }
}

// Zero before the first successful step, while disabled, and after the body has gone.
int Vehicle::wheelCount() const {
    return rig_ ? rig_->wheelCount() : 0;
}

// The range check belongs here because the rig passes the index straight to Bullet.
bool Vehicle::wheelOnGround(int wheel) const {
    return rig_ && wheel >= 0 && wheel < rig_->wheelCount() && rig_->onGround(wheel);
}

int Vehicle::wheelsOnGround() const {
    int n = 0;
    for (int i = 0; i < wheelCount(); ++i) {
        n += wheelOnGround(i) ? 1 : 0;
    }
    return n;
}

} // namespace furrow
