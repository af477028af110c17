#pragma once

#include "engine/render/Mat4.h"
#include "engine/render/ShaderProgram.h"

#include <string>

namespace furrow {

class GlState;
class GpuResources;
class VertexBatch;

// Draws a VertexBatch: one buffer upload, one draw call per run of a texture. Blended, no
// culling; depth testing as the caller sets it.
class BatchPass {
  public:
    BatchPass() = default;
    ~BatchPass();
    BatchPass(const BatchPass&) = delete;
    BatchPass& operator=(const BatchPass&) = delete;

    bool init(std::string& error);
    void draw(GlState& state, GpuResources& gpu, const VertexBatch& batch, const Mat4& matrix);

  private:
    ShaderProgram program_;
    unsigned vao_ = 0, buffer_ = 0;
    int uMatrix_ = -1, uTexture_ = -1;
};

} // namespace furrow
