/*
 * Wraps Bullet's raycast vehicle for one rigid body. Construction creates the wheels, adds the
 * vehicle to the world as an action and attaches the rig to the body; from then on wheel forces go
 * in and contact, spin and suspension come out. If the body goes first, the Bullet vehicle is
 * released and the remaining calls do nothing or return zero.
 */
#include "engine/kit/VehicleRig.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace furrow {

namespace {
btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
} // namespace

VehicleRig::VehicleRig(btDiscreteDynamicsWorld& world, Rigidbody& rigidbody, btRigidBody& body,
                       const VehicleSettings& s, Vec3 comOffset)
    : world_(world), rigidbody_(rigidbody), body_(body) {
    raycaster_ = std::make_unique<WheelRaycaster>(world, body);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = s.suspensionStiffness;
    tuning.m_suspensionCompression = s.suspensionCompression;
    tuning.m_suspensionDamping = s.suspensionRelaxation;
    // Bullet takes the travel in centimetres, so 0.2 m becomes 20.
    tuning.m_maxSuspensionTravelCm = s.suspensionTravel * 100;
    tuning.m_frictionSlip = s.grip;
    // Bullet caps the spring force per wheel in newtons; allow twice the whole weight on one.
    tuning.m_maxSuspensionForce = 2 * s.mass * 9.81f;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &body, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    const btVector3 down(0, -1, 0), axle(-1, 0, 0);
    for (std::size_t i = 0; i < s.wheelPositions.size(); ++i) {
        // The wheel hangs from this point, so it is raised by the rest length to put the wheel
        // centre at its given position. The offset is subtracted because Bullet measures from the
        // centre of mass.
        Vec3 hardpoint = s.wheelPositions[i] + Vec3{0, s.suspensionRestLength, 0} - comOffset;
        bool front = s.wheelPositions[i].z > 0;
        btWheelInfo& w = vehicle_->addWheel(bt(hardpoint), down, axle, s.suspensionRestLength,
                                            s.wheelRadius(i), tuning, front);
        w.m_rollInfluence = s.rollInfluence;
    }
    vehicle_->resetSuspension();
    world_.addAction(vehicle_.get());
    // Wheel forces do not wake a sleeping Bullet body, so a parked vehicle would ignore the gas.
    keepAwake(rigidbody_);
    attachToBody(rigidbody_, *this);
}

VehicleRig::~VehicleRig() {
    // After bodyGone() there is nothing left to detach from.
    if (vehicle_) {
        detachFromBody(rigidbody_, *this);
        releaseBody();
    }
}

void VehicleRig::bodyGone() {
    releaseBody();
}

void VehicleRig::releaseBody() {
    if (vehicle_) {
        // The world keeps a plain pointer to the action, so it must be removed before the vehicle
        // is destroyed.
        world_.removeAction(vehicle_.get());
        vehicle_.reset();
    }
}

int VehicleRig::wheelCount() const {
    return vehicle_ ? vehicle_->getNumWheels() : 0;
}

bool VehicleRig::onGround(int wheel) const {
    return vehicle_ && vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

void VehicleRig::setWheel(int wheel, float engineForce, float brakeForce, float steerRadians) {
    if (!vehicle_) {
        return;
    }
    vehicle_->applyEngineForce(engineForce, wheel);
    // Bullet reads the brake as the largest stopping impulse per step.
    vehicle_->setBrake(brakeForce * Time::kFixedStep, wheel);
    vehicle_->setSteeringValue(steerRadians, wheel);
}

float VehicleRig::spin(int wheel) const {
    return vehicle_ ? vehicle_->getWheelInfo(wheel).m_rotation : 0.0f;
}

float VehicleRig::suspensionLength(int wheel) const {
    return vehicle_ ? vehicle_->getWheelInfo(wheel).m_raycastInfo.m_suspensionLength : 0.0f;
}

void VehicleRig::stopWheels() {
    if (!vehicle_) {
        return;
    }
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        // Bullet keeps turning an airborne wheel by this amount; clearing it stops the spin
        // without changing the wheel's current angle.
        vehicle_->getWheelInfo(i).m_deltaRotation = 0;
    }
}

} // namespace furrow
