/*
 * Six button operations each hand one world axis to push(), which adds it as a force on the
 * object's rigid body. awake() prepares that body beforehand, so the pushes neither turn it nor
 * have to work against gravity. An object without a rigid body ignores both steps.
 */
#include "game/aircraft/DroneController.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace furrowdale {

FURROW_TYPE(DroneController) {
    t.field("speed", &DroneController::speed);
    t.field("gravity", &DroneController::gravity);
    t.field("maxVelocityChange", &DroneController::maxVelocityChange);
    t.field("upbool", &DroneController::upbool);
    t.op("UPMovUP", &DroneController::UPMovUP);
    t.op("DownMovUp", &DroneController::DownMovUp);
    t.op("LeftMovUP", &DroneController::LeftMovUP);
    t.op("RightMovUp", &DroneController::RightMovUp);
    t.op("forwardUP", &DroneController::forwardUP);
    t.op("ReverseUP", &DroneController::ReverseUP);
}

void DroneController::awake() {
    if (auto* body = object().getComponent<furrow::Rigidbody>()) {
        // All three axes are frozen, so a collision cannot tip the drone either.
        body->freezeRotationX = body->freezeRotationY = body->freezeRotationZ = true;
        body->useGravity = false;
    }
}

void DroneController::push(furrow::Vec3 direction) const {
    if (auto* body = object().getComponent<furrow::Rigidbody>()) {
        // speed scales the axis: at the default 10, each report adds a force of ten times the axis
        // vector.
        body->addForce(direction * speed);
    }
}

void DroneController::UPMovUP() {
    upbool = false;
    push(furrow::Vec3::up());
}

void DroneController::DownMovUp() {
    push(-furrow::Vec3::up());
}

void DroneController::LeftMovUP() {
    push(-furrow::Vec3::right());
}

void DroneController::RightMovUp() {
    push(furrow::Vec3::right());
}

void DroneController::forwardUP() {
    push(furrow::Vec3::forward());
}

void DroneController::ReverseUP() {
    push(-furrow::Vec3::forward());
}

} // namespace furrowdale
