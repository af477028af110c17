/*
 * Feeds the steer axis from a dragged wheel and shows the panel that fits the driving kit's
 * control mode. Each wheel event, whether drag, release or disable, ends in apply, which alone
 * sets steer_, the picture's rotation and the input axis, so the three agree. The panels poll the
 * kit on each update instead of waiting for a change to be announced.
 */
#include "game/play/TouchDriveControls.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/kit/DrivingKit.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>

namespace furrowdale {

FURROW_TYPE(TouchSteeringWheel) {
    t.field("fullLockDrag", &TouchSteeringWheel::fullLockDrag);
    t.field("fullLockDegrees", &TouchSteeringWheel::fullLockDegrees);
}

FURROW_TYPE(ControlModePanels) {
    t.field("buttons", &ControlModePanels::buttons);
    t.field("tilt", &ControlModePanels::tilt);
    t.field("wheel", &ControlModePanels::wheel);
}

namespace {

// One holder per control, so two controls of one axis do not let go of each other.
std::string tokenOf(const furrow::Object& o) {
    return "ui#" + std::to_string(o.id());
}

} // namespace

// --- TouchSteeringWheel ------------------------------------------------------------------------

void TouchSteeringWheel::onDragging(const furrow::PointerEvent& e) {
    // Pointer movement is in screen pixels; the lock is set in canvas units.
    const float pixelsPerUnit = std::max(furrow::uiScaleOf(object()), 1e-3f);
    // The sum is not clamped, only the steer value is: after 200 units with a lock of 160, the
    // finger must come back 40 before the wheel leaves full lock.
    drag_ += e.delta.x / pixelsPerUnit;
    // At scale 2, 160 pixels are 80 units, which is half of the default lock: steer 0.5 and a 60
    // degree turn.
    apply(fullLockDrag > 0 ? drag_ / fullLockDrag : 0.0f);
}

void TouchSteeringWheel::onEndDrag(const furrow::PointerEvent&) {
    drag_ = 0;
    apply(0);
}

void TouchSteeringWheel::update() {
    auto* button = object().getComponent<furrow::HoldButton>();
    // Catches a hold that ended without an end-drag event; with no HoldButton the wheel counts as
    // released.
    if (steer_ != 0 && !(button && button->pressed())) {
        drag_ = 0;
        apply(0);
    }
}

// Centres the axis too, so a wheel hidden in mid-turn does not leave its last steer value set.
void TouchSteeringWheel::onDisable() {
    drag_ = 0;
    apply(0);
}

void TouchSteeringWheel::apply(float steer) {
    steer_ = std::clamp(steer, -1.0f, 1.0f);
    // Turning right is clockwise on screen: a negative turn about the view axis.
    object().transform().setLocalEulerAngles({0, 0, -steer_ * fullLockDegrees});
    furrow::InputState::install(world()).setAxis("steer", steer_, furrow::InputSource::Wheel,
                                                 tokenOf(object()));
}

// --- ControlModePanels -------------------------------------------------------------------------

void ControlModePanels::update() {
    auto* kit = furrow::DrivingKit::find(world());
    const int mode = kit ? kit->controlMode() : static_cast<int>(furrow::ControlMode::Buttons);
    auto show = [](const furrow::Ref<furrow::Object>& panel, bool on) {
        // Calls setActive only on a real change, as this runs on every update.
        if (panel && panel->activeSelf() != on) {
            panel->setActive(on);
        }
    };
    show(buttons, mode == static_cast<int>(furrow::ControlMode::Buttons));
    show(tilt, mode == static_cast<int>(furrow::ControlMode::Tilt));
    show(wheel, mode == static_cast<int>(furrow::ControlMode::SteeringWheel));
}

} // namespace furrowdale
