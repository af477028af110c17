#pragma once

#include "engine/core/Component.h"

#include <string>

namespace furrow {

// What on-screen held buttons bind to: its operations hold and let go of a named input
// ("throttle", "left", ...) as the touch source, so a pedal held by a finger and a key held on
// the keyboard drive the same input. Each object's holds are its own: two pedals bound to one
// input hold it until both let go.
class OnScreenInput : public Component {
  public:
    void Hold(const std::string& input);
    void Release(const std::string& input);

  protected:
    // A control that goes away while held lets go.
    void onDisable() override;
};

} // namespace furrow
