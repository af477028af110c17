#pragma once

#include "engine/render/RenderPass.h"
#include "engine/render/RenderStats.h"

namespace furrow {

// The F3 panel: draw calls, state changes, instances and frame time of the previous frame.
class DebugOverlay final : public RenderPass2D {
  public:
    void show(const RenderStats& lastFrame, float frameSeconds) {
        stats_ = lastFrame;
        frameSeconds_ = frameSeconds;
    }
    void draw2D(World& world, PixelSize frame, VertexBatch& batch) override;

  private:
    RenderStats stats_;
    float frameSeconds_ = 0;
};

} // namespace furrow
