/*
 * Flies the player's drone: it gathers the controls into the four tilt values of _input, spins the
 * rotors, and adjusts the yaw rate and engine force. awake() resets the flight state, then start()
 * shows the stored drone model and collects its rotor parts and spray, which update() and the
 * spray effect rely on. Button methods record presses in flags that update() turns into _input
 * each frame, so a press lasts until its release method runs. Delayed steps are scheduled by
 * operation name.
 */
#include "game/aircraft/HeliController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/aircraft/AircraftInputs.h"
#include "game/fieldwork/LookAtGuide.h"
#include "game/play/GameLogic.h"
#include "game/progress/PrefKeys.h"

#include <cmath>

namespace furrowdale {

FURROW_TYPE(HeliController) {
    t.field("DronesObj", &HeliController::DronesObj);
    t.field("HeliPar", &HeliController::HeliPar);
    t.field("upspeed", &HeliController::upspeed);
    t.field("downspeed", &HeliController::downspeed);
    t.field("slidval", &HeliController::slidval);
    t.field("speedMovPar", &HeliController::speedMovPar);
    t.field("LookAtScript", &HeliController::LookAtScript);
    t.field("_heliPivot", &HeliController::_heliPivot);
    t.field("counterOfProgress", &HeliController::counterOfProgress);
    t.field("gamemangager", &HeliController::gamemangager);
    t.field("IsStarted", &HeliController::IsStarted);
    t.field("onceTime", &HeliController::onceTime);
    t.field("PercentageProgress", &HeliController::PercentageProgress);
    t.field("EnableControls", &HeliController::EnableControls);
    t.field("ThrowEffect", &HeliController::ThrowEffect);
    t.field("lastDrive", &HeliController::lastDrive);
    t.field("watereffect", &HeliController::watereffect);
    t.field("filedRender", &HeliController::filedRender);
    t.field("fieldindication", &HeliController::fieldindication);
    t.field("CultivatedTexture", &HeliController::CultivatedTexture);
    t.field("StartButton", &HeliController::StartButton);
    t.field("StopButton", &HeliController::StopButton);
    t.field("MouseControl", &HeliController::MouseControl);
    t.field("rightPressed", &HeliController::rightPressed);
    t.field("leftPressed", &HeliController::leftPressed);
    t.field("uppressed", &HeliController::uppressed);
    t.field("downpressed", &HeliController::downpressed);
    t.field("forwardpressed", &HeliController::forwardpressed);
    t.field("backpress", &HeliController::backpress);
    t.field("MaxHeight", &HeliController::MaxHeight);
    t.field("MaxSpeed", &HeliController::MaxSpeed);
    t.field("MaxAngle", &HeliController::MaxAngle);
    t.field("_minAngle", &HeliController::_minAngle);
    t.field("MaxEngineForce", &HeliController::MaxEngineForce);
    t.field("CurEngineForce", &HeliController::CurEngineForce);
    t.field("Acceleration", &HeliController::Acceleration);
    t.field("_curAcceleration", &HeliController::_curAcceleration);
    t.field("RotationSpeed", &HeliController::RotationSpeed);
    t.field("TiltSpeed", &HeliController::TiltSpeed);
    t.field("StabilizationForce", &HeliController::StabilizationForce);
    t.field("_anyInput", &HeliController::_anyInput);
    t.field("_lastPos", &HeliController::_lastPos);
    t.field("_rigidbody", &HeliController::_rigidbody);
    t.field("heliparcount", &HeliController::heliparcount);
    t.field("_forceToTakeOff", &HeliController::_forceToTakeOff);
    t.field("_takeOff", &HeliController::_takeOff);

    t.op("RightButton_Down", &HeliController::RightButton_Down);
    t.op("RightButton_Up", &HeliController::RightButton_Up);
    t.op("LeftButton_Down", &HeliController::LeftButton_Down);
    t.op("LeftButton_Up", &HeliController::LeftButton_Up);
    t.op("UP_Down", &HeliController::UP_Down);
    t.op("UP_Up", &HeliController::UP_Up);
    t.op("Down_Down", &HeliController::Down_Down);
    t.op("Down_Up", &HeliController::Down_Up);
    t.op("ForwardMovementDown", &HeliController::ForwardMovementDown);
    t.op("ForwardMovementUP", &HeliController::ForwardMovementUP);
    t.op("BackMovementDown", &HeliController::BackMovementDown);
    t.op("BackMovementUP", &HeliController::BackMovementUP);
    t.op("ChangingSliderValue", &HeliController::ChangingSliderValue);
    // ChangingSliderValue() schedules this by name, as start() does with "delay"; a rename must
    // change both places.
    t.op("TakeOffVoid", &HeliController::TakeOffVoid);
    t.op("delay", &HeliController::delay);
    t.op("RotateAround", &HeliController::RotateAround);
    t.op("EngineSlowDown", &HeliController::EngineSlowDown);
    t.op("StartEffectDrop", &HeliController::StartEffectDrop);
    t.op("StopEffectDrop", &HeliController::StopEffectDrop);
    t.op("TurnOnSprayButton", &HeliController::TurnOnSprayButton);
    t.op("TurnffnSprayButton", &HeliController::TurnffnSprayButton);
    t.op("FieldWorkDone", &HeliController::FieldWorkDone);
    t.check([](const HeliController& h, furrow::DataFaults& faults) {
        // MaxEngineForce is a divisor in GetEngineForceValue() and RotateAround(). Written as a
        // negated test, the check also catches a value that is not a number.
        if (!(h.MaxEngineForce > 0)) {
            faults.fault("MaxEngineForce", "must be above 0");
        }
        // This range keeps _minAngle, which is 360 - MaxAngle, above 180 and so always larger than
        // MaxAngle.
        if (!(h.MaxAngle > 0 && h.MaxAngle < 180)) {
            faults.fault("MaxAngle", "must be between 0 and 180 degrees");
        }
        // start() uses the stored index, 0 to 5, directly as a position in this list, so every
        // model needs its entry.
        if (h.DronesObj.size() < static_cast<std::size_t>(aircraft::kDroneModels)) {
            faults.fault("DronesObj", "needs " + std::to_string(aircraft::kDroneModels) +
                                          " drone models, has " + std::to_string(h.DronesObj.size()));
        }
        for (std::size_t i = 0; i < h.DronesObj.size(); ++i) {
            if (!h.DronesObj[i]) {
                faults.fault("DronesObj", "entry " + std::to_string(i) + " is empty");
            }
        }
    });
}

// The flags belong to the world, so all HeliControllers in it share one set.
HeliControllerFlags& HeliController::flags(furrow::World& world) {
    return world.classState<HeliControllerFlags>();
}

// An upper limit that sizes HeliPar: 13 for model 0, 8 for models 1 to 3, and 4 for any other
// index.
int HeliController::rotorPartsOf(int droneIndex) {
    if (droneIndex == 0) {
        return 13;
    }
    return droneIndex >= 1 && droneIndex <= 3 ? 8 : 4;
}

void HeliController::awake() {
    IsStarted = false;
    // Cleared first, so a reference from the scene data does not survive when no direct child has
    // this name.
    _heliPivot = nullptr;
    for (const auto& child : object().children()) {
        if (child->name() == "HeliPivot") {
            _heliPivot = child.get();
            break;
        }
    }
    _takeOff = false;
    _curAcceleration = Acceleration;
    // The same tilt in the other direction, counted on a full circle: a MaxAngle of 30 gives 330.
    _minAngle = 360.0f - MaxAngle;
    _rigidbody = object().getComponent<furrow::Rigidbody>();
    // The flag outlives this object, so a value left by an earlier drone must be cleared here.
    flags(world()).fildworkdoneonheli = false;
}

void HeliController::start() {
    furrow::World& w = world();
    TutorialCode = TutorialLink::find(w);
    int index = w.store().get(prefs::droneindex);
    // The index must be put right before it sizes HeliPar and picks a model below. The stored
    // value itself is not changed.
    if (index < 0 || index >= aircraft::kDroneModels) {
        w.log().line("HeliController: stored droneindex " + std::to_string(index) +
                     " is not a drone model (0 to 5); flying model 0");
        index = 0;
    }
    // Drops whatever the scene data held and leaves empty slots for the rotor parts found below.
    HeliPar.assign(static_cast<std::size_t>(rotorPartsOf(index)), nullptr);
    invoke("delay", 0.1f);
    const auto model = static_cast<std::size_t>(index);
    // A list that is too short gives no model; the drone then has no rotors to spin, but the rest
    // of start() still runs.
    Object* shown = model < DronesObj.size() ? DronesObj[model].get() : nullptr;
    if (shown) {
        shown->setActive(true);
        // Each model carries its own spray boom; the one on show is the spray effect.
        if (Object* spray = shown->findChild("Spray")) {
            // Replaces the object from the scene data, which stays in use for a model without
            // "Spray".
            ThrowEffect = spray;
        }
    }
    // Only filled entries count: a model with fewer parts leaves the rest empty.
    heliparcount = 0;
    // The rotor parts are the children of the model's first child, so the order of children in the
    // scene matters.
    if (Object* rotors = shown ? shown->child(0) : nullptr) {
        // The smaller count wins: 13 slots and 10 children fill 10 entries, while 4 slots and 6
        // children fill 4.
        const std::size_t n = std::min(HeliPar.size(), rotors->childCount());
        for (std::size_t i = 0; i < n; ++i) {
            HeliPar[i] = rotors->child(i);
        }
        heliparcount = static_cast<int>(n);
    }
    // A reference set in the scene data wins; the search only fills a gap.
    if (!gamemangager) {
        gamemangager = w.findObjectOfType<GameLogic>();
    }
    _lastPos = transform().position();
}

// Runs 0.1 s after start() and locks both spray buttons, overriding whatever state they had by
// then.
void HeliController::delay() {
    if (StartButton) {
        StartButton->setInteractable(false);
    }
    if (StopButton) {
        StopButton->setInteractable(false);
    }
}

// A missing slider counts as hover, so callers need no check of their own.
float HeliController::throttle() const {
    return slidval ? slidval->value() : 0.0f;
}

void HeliController::update() {
    // The absolute value keeps the rotors turning the same way in climb and descent: speedMovPar
    // 20 with throttle -0.5 still gives a turn of 10 per update.
    const float spin = speedMovPar * std::fabs(throttle());
    // heliparcount is also a scene data field, so the loop is bounded by the real list size as
    // well.
    for (int i = 0; i < heliparcount && i < static_cast<int>(HeliPar.size()); ++i) {
        if (Object* part = HeliPar[static_cast<std::size_t>(i)].get()) {
            part->transform().rotate({0, spin, 0});
        }
    }
    if (EnableControls) {
        if (MouseControl) {
            readPointer();
        } else {
            readTiltKeys();
        }
        _anyInput = _input[0] > 0 || _input[1] > 0 || _input[2] > 0 || _input[3] > 0;
    }
    // The forward and back buttons win over the keys and the pointer for pitch; _anyInput was
    // taken before them, so on a touch screen it stays false.
    _input[2] = forwardpressed ? 1.0f : 0.0f;
    _input[3] = backpress ? 1.0f : 0.0f;
}

// Slots 0 to 3 of _input mean right, left, forward and back, in both this method and
// readPointer(). Without an input state all four become 0.
void HeliController::readTiltKeys() {
    const furrow::InputState* input = furrow::InputState::find(world());
    auto key = [&](std::string_view name) {
        return input && input->held(name) ? 1.0f : 0.0f;
    };
    _input[0] = key(aircraft::kTiltRight);
    _input[1] = key(aircraft::kTiltLeft);
    _input[2] = key(aircraft::kTiltForward);
    _input[3] = key(aircraft::kTiltBack);
}

void HeliController::readPointer() {
    const furrow::InputState* input = furrow::InputState::find(world());
    // A small movement either way tilts by its size; a fling of 2 or more is ignored.
    auto pair = [](float move, float& positive, float& negative) {
        // The sign picks the slot and the size becomes the tilt: a sideways move of 0.5 sets
        // _input[0] to 0.5, and one of -0.5 sets _input[1] to 0.5.
        if (move > 0 && move < 2) {
            positive = move;
        } else if (move < 0 && move > -2) {
            negative = std::fabs(move);
        } else if (move == 0) {
            positive = 0;
            negative = 0;
        }
    };
    // Without an input state both axes read 0, which clears all four values.
    const float mx = input ? input->axis(aircraft::kPointerX) : 0.0f;
    const float my = input ? input->axis(aircraft::kPointerY) : 0.0f;
    pair(mx, _input[0], _input[1]);
    pair(my, _input[2], _input[3]);
}

// The flag is what lasts, since update() rewrites _input[2] from it each frame. Writing the value
// here as well makes the press count before the next update.
void HeliController::ForwardMovementDown() {
    forwardpressed = true;
    _input[2] = 1;
}

void HeliController::ForwardMovementUP() {
    forwardpressed = false;
    _input[2] = 0;
}

void HeliController::BackMovementDown() {
    backpress = true;
    _input[3] = 1;
}

// Clears only its own slot, so a forward button that is still held keeps acting.
void HeliController::BackMovementUP() {
    backpress = false;
    _input[3] = 0;
}

void HeliController::ChangingSliderValue() {
    // Every move above 0 schedules a take-off of its own; once set it stays set.
    if (throttle() > 0) {
        // The take-off follows one second after the move; a throttle at or below 0 schedules
        // nothing.
        invoke("TakeOffVoid", 1.0f);
    }
}

// The engine force as a share of its maximum: 40 of 160 gives 0.25.
float HeliController::GetEngineForceValue() const {
    return CurEngineForce / MaxEngineForce;
}

// Eases the yaw rate towards a target that grows with the engine force. With the engine at 0 or no
// rigid body, the drone's turning is left as it is.
void HeliController::RotateAround(float force) {
    if (!(CurEngineForce > 0) || !_rigidbody) {
        return;
    }
    const Vec3 w = _rigidbody->angularVelocity();
    // x and z are copied from the current velocity, so the interpolation changes only y. At half
    // force and a force argument of 2 the target is -1; from rest, a frame of 0.02 s moves y to
    // -0.02.
    const Vec3 target{w.x, -(CurEngineForce / MaxEngineForce) * force, w.z};
    _rigidbody->setAngularVelocity(aircraft::lerpClamped(w, target, world().time().deltaTime()));
}

void HeliController::EngineSlowDown(float value) {
    // Slows only above three quarters of the maximum. With a maximum of 100, a force of 90, value
    // 0.5 and a 0.02 s frame, one call takes off 1 and leaves 89. The last step may end slightly
    // below 75, as the result is not clamped.
    if (CurEngineForce > MaxEngineForce * 0.75f) {
        CurEngineForce -= world().time().deltaTime() * MaxEngineForce * value;
    }
}

} // namespace furrowdale
