#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace furrow {

struct BatchVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

// Coloured, textured triangles gathered on the CPU and drawn with one call per run of the same
// texture. The 2D pass (interface, debug overlay) fills one in pixels, origin at the bottom left
// and y up; world-space effects (particles, trails) fill another in metres.
class VertexBatch {
  public:
    struct Run {
        std::string texture; // empty: plain white
        int first = 0;
        int count = 0;
    };

    void clear();
    // Triangles from here on sample this texture (a library name; empty for none).
    void setTexture(std::string_view name);
    void triangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c);
    // Corners in order around the quad.
    void quad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, const BatchVertex& d);
    // An axis-aligned rectangle on the z = 0 plane, from (x, y) to (x + w, y + h); uv0 at (x, y).
    void rect(float x, float y, float w, float h, Color color, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});

    bool empty() const { return vertices_.empty(); }
    const std::vector<BatchVertex>& vertices() const { return vertices_; }
    const std::vector<Run>& runs() const { return runs_; }

  private:
    Run& current();
    std::vector<BatchVertex> vertices_;
    std::vector<Run> runs_;
    std::string texture_;
};

} // namespace furrow
