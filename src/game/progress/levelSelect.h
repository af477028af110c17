#pragma once
// The older level buttons, kept from before the level map: nine level operations that only note
// the level on this component (nothing the game reads), and `next`, which asks for the scene
// "garage" — a scene the game does not have, so the load is refused and the screen goes on.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class levelSelect : public furrow::Behaviour {
  public:
    int pickedLevel = 0; // the last level button pressed

    void level1();
    void level2();
    void level3();
    void level4();
    void level5();
    void level6();
    void level7();
    void level8();
    void level9();
    void next();
};

} // namespace furrowdale
