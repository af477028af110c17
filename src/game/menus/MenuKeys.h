#pragma once
// Keyboard and gamepad on a menu screen: left and right (arrows, A/D, the d-pad) press the
// screen's previous and next buttons, submit (Enter, gamepad A) and cancel (Escape, gamepad B,
// and what arrives as "pause": a phone's back key, the gamepad's Start) press the first button of their lists
// that a tap at its centre would reach. So a key never reaches a button that is hidden or lies under an open
// panel, and a dialog's own buttons, listed first, answer it while it is up.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

#include <vector>

namespace furrow {
class Button;
}

namespace furrowdale {

class MenuKeys : public furrow::Behaviour {
  public:
    std::vector<furrow::Ref<furrow::Button>> previous;
    std::vector<furrow::Ref<furrow::Button>> next;
    std::vector<furrow::Ref<furrow::Button>> submit;
    std::vector<furrow::Ref<furrow::Button>> cancel;

    // The first button of the list a tap would reach; nullptr when none.
    furrow::Button* reachable(const std::vector<furrow::Ref<furrow::Button>>& buttons) const;

  protected:
    void update() override;
};

} // namespace furrowdale
