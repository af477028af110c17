#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace furrow {

enum class InputDevice { Key, GamepadButton, GamepadAxis };

// One row of the mapping table: a device control by name ("W", "Left", "a", "leftx") to an
// input ("throttle") or, for gamepad axes, an axis ("steer") with a scale.
struct InputBinding {
    InputDevice device = InputDevice::Key;
    std::string control;
    std::string input;
    float scale = 1.0f;
};

// The one table from keyboard and gamepad names to inputs. Names are compared without regard to
// case; window code passes the names its platform layer gives.
class InputBindings {
  public:
    // Arrows and WASD drive, Space is the handbrake, H the horn, Escape pauses, Q and E tilt;
    // the gamepad's left stick steers, its triggers are throttle and brake, Start pauses. In menus
    // Enter and the gamepad's A submit, Escape and its B cancel.
    static InputBindings defaults();

    void bind(InputDevice device, std::string_view control, std::string_view input, float scale = 1.0f);
    // Removes every row for the control.
    void unbind(InputDevice device, std::string_view control);
    // Rows for one control, in the order they were bound.
    std::vector<const InputBinding*> lookup(InputDevice device, std::string_view control) const;
    const std::vector<InputBinding>& rows() const { return rows_; }

  private:
    std::vector<InputBinding> rows_;
};

// Lower case, so "Space", "space" and "SPACE" are one name.
std::string foldName(std::string_view name);

} // namespace furrow
