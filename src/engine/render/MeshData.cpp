/*
 * Builds triangle meshes on the CPU, turning each face so that its front looks the way the caller
 * asks. Every add appends fresh vertices and numbers its indices from the vertex count before
 * them, so faces share no vertices and flat normals stay sharp at edges.
 */
#include "engine/render/MeshData.h"

#include <algorithm>

namespace furrow {

float MeshData::boundingRadius() const {
    float r = 0;
    for (const auto& v : vertices) {
        r = std::max(r, length(v.position));
    }
    return r;
}

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud, Vec3 outward) {
    Vec3 n = normalize(cross(b - a, c - a));
    if (dot(n, outward) < 0) {
        // Swapping b and d walks the same outline backwards (a, d, c, b) and keeps the a-c
        // diagonal; the uvs must move with their corners.
        std::swap(b, d);
        std::swap(ub, ud);
        n = -n;
    }
    auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    mesh_.vertices.push_back({a, n, ua});
    mesh_.vertices.push_back({b, n, ub});
    mesh_.vertices.push_back({c, n, uc});
    mesh_.vertices.push_back({d, n, ud});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        mesh_.indices.push_back(base + i);
    }
}

void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc, Vec3 outward) {
    Vec3 n = normalize(cross(b - a, c - a));
    if (dot(n, outward) < 0) {
        std::swap(b, c);
        std::swap(ub, uc);
        n = -n;
    }
    auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    mesh_.vertices.push_back({a, n, ua});
    mesh_.vertices.push_back({b, n, ub});
    mesh_.vertices.push_back({c, n, uc});
    for (std::uint32_t i : {0u, 1u, 2u}) {
        mesh_.indices.push_back(base + i);
    }
}

void MeshBuilder::smoothTriangle(const Vertex& a, const Vertex& b, const Vertex& c, Vec3 outward) {
    // Only the sign counts here, so nothing is normalised. The vertices keep the normals they came
    // with, flipped or not.
    bool flip = dot(cross(b.position - a.position, c.position - a.position), outward) < 0;
    auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    mesh_.vertices.push_back(a);
    mesh_.vertices.push_back(flip ? c : b);
    mesh_.vertices.push_back(flip ? b : c);
    for (std::uint32_t i : {0u, 1u, 2u}) {
        mesh_.indices.push_back(base + i);
    }
}

} // namespace furrow
