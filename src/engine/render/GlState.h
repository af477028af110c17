#pragma once

#include "engine/render/RenderStats.h"

namespace furrow {

// GL state as the renderer last set it. Redundant changes are skipped, real ones counted, and
// draw calls go through here so the counters cannot miss one.
class GlState {
  public:
    // Forgets what is bound (another part of the program may have touched GL).
    void reset();
    void useProgram(unsigned program);
    void bindVertexArray(unsigned vao);
    void bindArrayBuffer(unsigned buffer);
    void bindTexture(unsigned texture);
    void setBlend(bool on);
    void setDepthTest(bool on);
    void setDepthWrite(bool on);
    void setCulling(bool on);
    // A change the cache does not see (re-pointing attributes); counted all the same.
    void countStateChange() { ++stats.stateChanges; }

    void drawElementsInstanced(int indexCount, int instances);
    void drawArrays(int first, int count);
    void drawTriangles(int first, int vertexCount); // counts triangles as well

    RenderStats stats;

  private:
    static constexpr unsigned kUnknown = 0xffffffffu;
    unsigned program_ = kUnknown;
    unsigned vao_ = kUnknown;
    unsigned arrayBuffer_ = kUnknown;
    unsigned texture_ = kUnknown;
    int blend_ = -1, depthTest_ = -1, depthWrite_ = -1, cull_ = -1;
};

} // namespace furrow
