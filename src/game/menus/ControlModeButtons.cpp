/*
 * Turns a button's name into a control mode and paints the three button pictures to match a mode.
 */
#include "game/menus/ControlModeButtons.h"

#include "engine/ui/Image.h"

namespace furrowdale {

using furrow::ControlMode;

std::optional<ControlMode> controlModeNamed(const std::string& name) {
    // Names are compared exactly, case included: "tilt" matches, "Tilt" gives no mode.
    if (name == "tilt") {
        return ControlMode::Tilt;
    }
    if (name == "Button Touch") {
        return ControlMode::Buttons;
    }
    if (name == "Steering") {
        return ControlMode::SteeringWheel;
    }
    return std::nullopt;
}

void highlightControlMode(const ControlModeButtons& b, int mode) {
    // Checked before the cast, so a bad number cannot switch all three buttons off.
    if (mode < 0 || mode >= furrow::kControlModeCount) {
        return;
    }
    auto paint = [](const furrow::Ref<furrow::Image>& image, const furrow::SpriteName& sprite) {
        // A panel may lack a button; its picture is then skipped.
        if (image) {
            image->sprite = sprite;
        }
    };
    const auto m = static_cast<ControlMode>(mode);
    paint(b.tilt, m == ControlMode::Tilt ? b.tiltOn : b.tiltOff);
    paint(b.touch, m == ControlMode::Buttons ? b.touchOn : b.touchOff);
    paint(b.steer, m == ControlMode::SteeringWheel ? b.steerOn : b.steerOff);
}

} // namespace furrowdale
