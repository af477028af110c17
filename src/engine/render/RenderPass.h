#pragma once

#include "engine/core/Math.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Mat4.h"

namespace furrow {

class VertexBatch;
class World;

// Where the camera is this frame, for passes that build camera-facing geometry.
struct FrameView {
    Mat4 viewProjection;
    Vec3 cameraPosition;
    Vec3 right, up, forward;
    PixelSize frame;
};

// Hooks for the parts drawn besides meshes. World-space passes (particles, trails) run after the
// meshes, blended and depth-tested; screen passes (interface canvases) run after that, in the
// order they were added, in pixels with the origin at the bottom left.
class RenderPass3D {
  public:
    virtual ~RenderPass3D() = default;
    virtual void draw3D(World& world, const FrameView& view, VertexBatch& batch) = 0;
};

class RenderPass2D {
  public:
    virtual ~RenderPass2D() = default;
    virtual void draw2D(World& world, PixelSize frame, VertexBatch& batch) = 0;
};

} // namespace furrow
