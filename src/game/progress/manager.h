#pragma once
// Puts sound and time back to running when its scene starts, whatever the scene before left.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class manager : public furrow::Behaviour {
  protected:
    void start() override;
};

// Lets the global audio listener play again.
void unpauseAudioListener(furrow::World& world);

} // namespace furrowdale
