#pragma once

#include "engine/render/Camera.h"

namespace furrow::app {

// Lets the driving kit's chase camera place the main camera while a player vehicle is driven;
// without one the scene's own camera shows.
class ChaseCameraView final : public CameraPoseSource {
  public:
    bool cameraPose(World& world, CameraPose& out) override;
};

} // namespace furrow::app
