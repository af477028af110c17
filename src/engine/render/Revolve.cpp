/*
 * Turns a profile into a triangle mesh in two passes: the first lays out rings of vertices with
 * zero normals, the second joins neighbouring rings and adds face normals into the vertices they
 * touch. The ring tables tie the passes together, since a crease gives its point one ring to end
 * an edge and another to start the next. Seam normals are summed before the final normalising,
 * which needs the finished sums.
 */
#include "engine/render/Revolve.h"

#include <array>
#include <cmath>
#include <numbers>

namespace furrow {

MeshData revolve(const std::vector<ProfilePoint>& profile, int segments, const RadiusRelief& relief) {
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    MeshData mesh;
    if (profile.size() < 2 || segments < 3) {
        return mesh;
    }
    const int columns = segments + 1; // the last column repeats the first with u = 1
    auto angleOf = [&](int s) {
        return kTau * static_cast<float>(s) / static_cast<float>(segments);
    };

    // One ring per profile point, two at a crease: one ends the edge before, one starts the next.
    std::vector<int> ringIn(profile.size()), ringOut(profile.size());
    int rings = 0;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        // With four points and a crease at the second, ringIn is 0, 1, 3, 4 and ringOut is 0, 2,
        // 3, 4: five rings. An end point has one edge, so a crease there splits nothing.
        ringIn[i] = rings;
        if (profile[i].crease && i > 0 && i + 1 < profile.size()) {
            ++rings;
        }
        ringOut[i] = rings++;
    }
    mesh.vertices.resize(static_cast<std::size_t>(rings * columns));
    auto vertexIndex = [&](int ring, int column) {
        return static_cast<std::uint32_t>(ring * columns + column);
    };
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        float v = static_cast<float>(i) / static_cast<float>(profile.size() - 1);
        for (int s = 0; s < columns; ++s) {
            // Wrapping s gives the last column angle 0 exactly, not a rounded full turn, so both
            // seam columns get the same position and relief.
            float a = angleOf(s % segments);
            float r = p.radius + (relief ? relief(p, a) : 0.0f);
            Vertex vx{{p.x, std::cos(a) * r, std::sin(a) * r},
                      {0, 0, 0},
                      {static_cast<float>(s) / static_cast<float>(segments), v}};
            mesh.vertices[vertexIndex(ringIn[i], s)] = vx;
            mesh.vertices[vertexIndex(ringOut[i], s)] = vx;
        }
    }

    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        Vec2 d{profile[i + 1].x - profile[i].x, profile[i + 1].radius - profile[i].radius};
        int a = ringOut[i], b = ringIn[i + 1];
        for (int s = 0; s < segments; ++s) {
            float am = 0.5f * (angleOf(s) + angleOf(s + 1));
            // The edge direction turned a quarter: an edge along +x gives a radial vector, one of
            // growing radius points to -x.
            Vec3 outward{-d.y, d.x * std::cos(am), d.x * std::sin(am)};
            std::uint32_t q[4] = {vertexIndex(a, s), vertexIndex(a, s + 1), vertexIndex(b, s + 1),
                                  vertexIndex(b, s)};
            for (auto [i0, i1, i2] : {std::array{q[0], q[1], q[2]}, std::array{q[0], q[2], q[3]}}) {
                Vec3 p0 = mesh.vertices[i0].position, p1 = mesh.vertices[i1].position,
                     p2 = mesh.vertices[i2].position;
                // Left at its length, twice the triangle's area, so larger faces weigh more in the
                // vertex normal.
                Vec3 n = cross(p1 - p0, p2 - p0);
                if (length(n) < 1e-7f) {
                    continue; // a corner on the axis
                }
                if (dot(n, outward) < 0) {
                    std::swap(i1, i2);
                    n = -n;
                }
                for (auto k : {i0, i1, i2}) {
                    mesh.vertices[k].normal = mesh.vertices[k].normal + n;
                }
                mesh.indices.insert(mesh.indices.end(), {i0, i1, i2});
            }
        }
    }
    // The seam's two columns share their normal, so no line shows where the texture wraps.
    for (int r = 0; r < rings; ++r) {
        Vertex& first = mesh.vertices[vertexIndex(r, 0)];
        Vertex& last = mesh.vertices[vertexIndex(r, segments)];
        Vec3 sum = first.normal + last.normal;
        first.normal = last.normal = sum;
    }
    for (Vertex& v : mesh.vertices) {
        // A vertex that no kept triangle touched has a zero sum, which cannot be normalised.
        v.normal = length(v.normal) > 1e-12f ? normalize(v.normal) : Vec3{1, 0, 0};
    }
    return mesh;
}

} // namespace furrow
