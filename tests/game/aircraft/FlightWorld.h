#pragma once
// A bare world for the flight model: physics, input and one aircraft (rigid body, box collider,
// the flight model, a pivot and a throttle slider) over a ground box. One frame of 0.02 s is one
// physics step, so a test sets the state, runs one frame and reads what the step did.

#include "engine/core/MemoryStore.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/aircraft/HeliController.h"

#include <gtest/gtest.h>

namespace furrowdale::aircrafttest {

struct FlightWorld {
    static constexpr float kStep = 0.02f;
    furrow::World w;
    furrow::Object* drone = nullptr;
    furrow::Object* pivot = nullptr;
    furrow::Rigidbody* body = nullptr;
    furrow::Slider* slider = nullptr;
    HeliController* heli = nullptr;

    // The drone starts `height` above the ground, already flying unless told otherwise.
    explicit FlightWorld(float height = 8, bool airborne = true) {
        w.log().setEcho(false);
        w.setStore(std::make_unique<furrow::MemoryStore>());
        furrow::PhysicsWorld::install(w);
        furrow::InputState::install(w);
        w.startEmptyScene("flight");
        furrow::Object& ground = w.activeScene().createObject("Ground");
        auto* box = ground.addComponent<furrow::BoxCollider>();
        box->setSize({200, 1, 200});
        box->setCenter({0, -0.5f, 0});

        furrow::Object& ui = w.activeScene().createObject("Throttle");
        slider = ui.addComponent<furrow::Slider>();
        slider->minValue = -1;
        slider->maxValue = 1;

        // Built inactive, so the flight model wakes with its settings in place.
        drone = &w.activeScene().createObject("Drone");
        drone->setActive(false);
        drone->transform().setPosition({0, height, 0});
        body = drone->addComponent<furrow::Rigidbody>();
        body->mass = 10;
        body->angularDrag = 0;
        auto* hull = drone->addComponent<furrow::BoxCollider>();
        hull->setSize({2, 0.8f, 2});
        hull->setCenter({0, 0.4f, 0});
        pivot = &w.activeScene().createObject("HeliPivot", drone);
        heli = drone->addComponent<HeliController>();
        heli->upspeed = 8;
        heli->downspeed = 9.81f;
        heli->slidval = slider;
        heli->speedMovPar = 30;
        heli->EnableControls = true;
        heli->MaxHeight = 12;
        heli->MaxSpeed = 9;
        heli->MaxAngle = 20;
        heli->MaxEngineForce = 20;
        heli->Acceleration = 3;
        heli->RotationSpeed = 1.5f;
        heli->TiltSpeed = 2;
        heli->StabilizationForce = 6;
        furrow::Binding onMove;
        EXPECT_EQ(furrow::resolveBindingTarget(drone, "ChangingSliderValue", onMove), "");
        slider->onValueChanged.push_back(onMove);
        drone->setActive(true);
        step(); // awake and start
        if (airborne) {
            heli->TakeOffVoid();
        }
    }

    void step(int n = 1) { w.step(n, kStep); }
    furrow::Vec3 euler() const { return drone->transform().localEulerAngles(); }
    // Gravity off, at rest: one step then shows the flight model's own forces alone.
    void weightless() {
        body->useGravity = false;
        body->setVelocity({});
        body->setAngularVelocity({});
    }
};

} // namespace furrowdale::aircrafttest
