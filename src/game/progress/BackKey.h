#pragma once
// The back key (Escape on a keyboard, the back button of a phone, Start on a gamepad: the input
// "pause") goes back one screen: it closes the topmost open panel, and with none open it does the
// screen's own back (the map to the menu, the menu's quit dialog, a level's pause). While a busy
// panel is up (loading, a level's outcome) it does nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

#include <vector>

namespace furrowdale {

class BackKey : public furrow::Behaviour {
  public:
    // Looked at in order; the first one active closes with the binding at the same place.
    std::vector<furrow::Ref<furrow::Object>> panels;
    std::vector<furrow::Binding> closeWith;
    // With no panel open.
    std::vector<furrow::Binding> otherwise;
    // While any of these is active the key does nothing.
    std::vector<furrow::Ref<furrow::Object>> busy;

    // What a press of the key does, at once.
    void Back();

  protected:
    void update() override;
};

} // namespace furrowdale
