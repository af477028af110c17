#pragma once
// Carried by the respawn panel: its level controller and the image of its countdown. It has no
// behaviour of its own; the panel's controls and its countdown animation bind to the controller
// and the fuel component.

#include "engine/core/Behaviour.h"

namespace furrow {
class Image;
}

namespace furrowdale {

class GameLogic;

class RespawnPanelCode : public furrow::Behaviour {
  public:
    furrow::Ref<GameLogic> GameManager;
    furrow::Ref<furrow::Image> FillingTime;
};

} // namespace furrowdale
