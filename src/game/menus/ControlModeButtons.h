#pragma once
// The three control-mode buttons of a settings panel (tilt, touch buttons, steering wheel): which
// mode a button's argument names, and the highlight that shows the chosen one.

#include "engine/core/FieldCodec.h"
#include "engine/kit/ControlMode.h"

#include <optional>
#include <string>

namespace furrow {
class Image;
}

namespace furrowdale {

struct ControlModeButtons {
    furrow::Ref<furrow::Image> tilt;
    furrow::Ref<furrow::Image> touch;
    furrow::Ref<furrow::Image> steer;
    furrow::SpriteName tiltOn, tiltOff;
    furrow::SpriteName touchOn, touchOff;
    furrow::SpriteName steerOn, steerOff;
};

// "tilt", "Button Touch" or "Steering"; anything else names no mode.
std::optional<furrow::ControlMode> controlModeNamed(const std::string& name);

// Lights the button of `mode` and shows the other two plain; a mode outside the three leaves the
// pictures as they are.
void highlightControlMode(const ControlModeButtons& buttons, int mode);

} // namespace furrowdale
