/*
 * Translates inputs into calls on the HeliController and its on-screen controls, once per update.
 * Climb and descend set the throttle slider, a table pairs six inputs with their down and up
 * methods, and spray clicks one of two buttons. keysHoldThrottle_ remembers between updates that
 * the keys hold the slider, so letting go returns it to 0 just once.
 */
#include "game/aircraft/DroneKeyControls.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/aircraft/AircraftInputs.h"
#include "game/aircraft/HeliController.h"

namespace furrowdale {

FURROW_TYPE(DroneKeyControls) {
    t.field("heli", &DroneKeyControls::heli);
    t.field("throttle", &DroneKeyControls::throttle);
    t.field("sprayOn", &DroneKeyControls::sprayOn);
    t.field("sprayOff", &DroneKeyControls::sprayOff);
}

namespace {

// True only where a player could click too: the button exists, is interactable and its object is
// active.
bool offered(const furrow::Button* b) {
    return b && b->isInteractable() && b->object().activeInHierarchy();
}

} // namespace

void DroneKeyControls::update() {
    const furrow::InputState* input = furrow::InputState::find(world());
    HeliController* h = heli.get();
    if (!input || !h) {
        return;
    }
    driveThrottle(input->held(aircraft::kClimb), input->held(aircraft::kDescend));

    // Each input presses and releases its button on its edges, as a finger would.
    struct Pair {
        std::string_view input;
        void (HeliController::*down)();
        void (HeliController::*up)();
    };
    static constexpr Pair kPairs[] = {
        {aircraft::kYawLeft, &HeliController::LeftButton_Down, &HeliController::LeftButton_Up},
        {aircraft::kYawRight, &HeliController::RightButton_Down, &HeliController::RightButton_Up},
        {aircraft::kForward, &HeliController::ForwardMovementDown, &HeliController::ForwardMovementUP},
        {aircraft::kBack, &HeliController::BackMovementDown, &HeliController::BackMovementUP},
        {aircraft::kRise, &HeliController::UP_Down, &HeliController::UP_Up},
        {aircraft::kSink, &HeliController::Down_Down, &HeliController::Down_Up},
    };
    // Acting on edges, not on the held state, means an idle key never releases a button that a
    // finger is holding.
    for (const Pair& p : kPairs) {
        if (input->pressed(p.input)) {
            (h->*p.down)();
        }
        if (input->released(p.input)) {
            (h->*p.up)();
        }
    }

    if (input->pressed(aircraft::kSpray)) {
        // At most one button is clicked per press. Without the else, a click that swaps the two
        // buttons could be undone by the second one at once.
        if (offered(sprayOff.get())) {
            sprayOff->invokeClick();
        } else if (offered(sprayOn.get())) {
            sprayOn->invokeClick();
        }
    }
}

void DroneKeyControls::driveThrottle(bool climb, bool descend) {
    furrow::Slider* slider = throttle.get();
    if (!slider) {
        return;
    }
    float wanted = 0;
    // Climb alone wants maxValue, descend alone minValue. On release, or with both held, wanted
    // stays 0: the first such update writes it and clears the flag, and later ones return early.
    if (climb != descend) {
        wanted = climb ? slider->maxValue : slider->minValue;
    } else if (!keysHoldThrottle_) {
        return; // the keys leave a slider set by touch alone
    }
    keysHoldThrottle_ = climb != descend;
    if (slider->value() != wanted) {
        slider->setValue(wanted);
    }
}

// After re-enabling, the keys count as not holding the slider until one is pressed again.
void DroneKeyControls::onDisable() {
    keysHoldThrottle_ = false;
}

} // namespace furrowdale
