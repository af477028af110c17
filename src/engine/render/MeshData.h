#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace furrow {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// Triangles on the CPU side. Front faces wind so that (b - a) x (c - a) points along the
// outward normal; the renderer culls the other side.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Radius of a sphere about the local origin that holds every vertex.
    float boundingRadius() const;
};

// The six faces of a unit cube: outward normal and the two axes across the face.
struct CubeFace {
    Vec3 n, u, v;
};
inline constexpr CubeFace kCubeFaces[] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

// Adds faces with the winding fixed from the normal they should face.
class MeshBuilder {
  public:
    // Corners in order around the quad, either way round.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud, Vec3 outward);
    void triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc, Vec3 outward);
    // A triangle with its own vertex normals (smooth shading); winding follows `outward`.
    void smoothTriangle(const Vertex& a, const Vertex& b, const Vertex& c, Vec3 outward);
    MeshData take() { return std::move(mesh_); }

  private:
    MeshData mesh_;
};

} // namespace furrow
