/*
 * Generates the built-in meshes and pairs them with their names. The shapes made here fit in a
 * unit cube about the origin, so an object's scale is also its size limit. Each maker hands
 * MeshBuilder its corners and a rough outward direction; the builder derives the winding from that
 * direction's sign, so it need not be exact or of unit length, but one pointing inward would leave
 * the face culled.
 */
#include "engine/render/MeshShapes.h"

#include "engine/render/MachineShapes.h"

#include <cmath>
#include <numbers>

namespace furrow {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A point on a circle about the y axis; with radius 1 and y 0 it doubles as a direction straight
// out from that axis.
Vec3 ring(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// A solid of revolution about the x axis from a profile of (x, radius) points, traversed so
// that the solid lies on the right-hand side of each edge (towards the axis).
MeshData lathe(const std::vector<Vec2>& profile, int segments) {
    MeshBuilder b;
    for (int s = 0; s < segments; ++s) {
        float a0 = kTau * static_cast<float>(s) / static_cast<float>(segments);
        float a1 = kTau * static_cast<float>(s + 1) / static_cast<float>(segments);
        // The middle of the segment, where the outward direction is taken for the whole flat
        // strip.
        float am = 0.5f * (a0 + a1);
        auto at = [](Vec2 p, float a) {
            return Vec3{p.x, std::cos(a) * p.y, std::sin(a) * p.y};
        };
        float u0 = static_cast<float>(s) / static_cast<float>(segments);
        float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            Vec2 p = profile[i], q = profile[i + 1];
            // v steps evenly by profile point, not by length along the profile: ten points give
            // nine strips of 1/9 each.
            float v0 = static_cast<float>(i) / static_cast<float>(profile.size() - 1);
            float v1 = static_cast<float>(i + 1) / static_cast<float>(profile.size() - 1);
            // Outward in the (x, radius) plane is the edge direction turned a quarter.
            Vec2 d = q - p;
            // For the edge (-0.15, 0.5) to (0.15, 0.5), d is (0.3, 0) and this points straight
            // away from the axis. For (-0.1, 0) to (-0.1, 0.3), d is (0, 0.3) and it points to -x.
            // A profile listed the other way round would turn the solid inside out.
            Vec3 outward{-d.y, d.x * std::cos(am), d.x * std::sin(am)};
            // A point on the axis is the same at every angle, so a quad would have two corners in
            // one place. Here those would be its first two, and the normal would come from an edge
            // of no length. The profile must give exactly 0 for this test to hold.
            if (p.y == 0) {
                b.triangle(at(p, am), at(q, a0), at(q, a1), {u0, v0}, {u0, v1}, {u1, v1}, outward);
            } else if (q.y == 0) {
                b.triangle(at(p, a0), at(p, a1), at(q, am), {u0, v0}, {u1, v0}, {u0, v1}, outward);
            } else {
                b.quad(at(p, a0), at(p, a1), at(q, a1), at(q, a0), {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1},
                       outward);
            }
        }
    }
    return b.take();
}

} // namespace

// In kCubeFaces u x v points into the cube on each face, so the corners below arrive wound
// backwards and the builder turns them round.
MeshData makeBox() {
    MeshBuilder b;
    for (const auto& f : kCubeFaces) {
        Vec3 c = f.n * 0.5f;
        Vec3 u = f.u * 0.5f, v = f.v * 0.5f;
        b.quad(c - u - v, c + u - v, c + u + v, c - u + v, {0, 0}, {1, 0}, {1, 1}, {0, 1}, f.n);
    }
    return b.take();
}

// Stands along y with radius 0.5 and height 1. The last segment ends at u = 1 with vertices of its
// own rather than reusing those at u = 0, or the texture would run backwards across the seam.
MeshData makeCylinder(int segments) {
    MeshBuilder b;
    for (int s = 0; s < segments; ++s) {
        float a0 = kTau * static_cast<float>(s) / static_cast<float>(segments);
        float a1 = kTau * static_cast<float>(s + 1) / static_cast<float>(segments);
        float u0 = static_cast<float>(s) / static_cast<float>(segments);
        float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        // The side is smooth: each edge's normal points straight out from the axis.
        Vec3 out = ring(0.5f * (a0 + a1), 1, 0);
        Vec3 n0 = ring(a0, 1, 0), n1 = ring(a1, 1, 0);
        Vertex lo0{ring(a0, 0.5f, -0.5f), n0, {u0, 0}}, lo1{ring(a1, 0.5f, -0.5f), n1, {u1, 0}};
        Vertex hi0{ring(a0, 0.5f, 0.5f), n0, {u0, 1}}, hi1{ring(a1, 0.5f, 0.5f), n1, {u1, 1}};
        b.smoothTriangle(lo0, lo1, hi1, out);
        b.smoothTriangle(lo0, hi1, hi0, out);
        // y serves as both the cap's height and the sign of its outward direction: -0.5 faces
        // down, 0.5 up. Adding 0.5 to the rim's x and z lays the cap's disc into the 0 to 1
        // texture square.
        for (float y : {-0.5f, 0.5f}) {
            Vec3 p0 = ring(a0, 0.5f, y), p1 = ring(a1, 0.5f, y);
            b.triangle({0, y, 0}, p0, p1, {0.5f, 0.5f}, {p0.x + 0.5f, p0.z + 0.5f},
                       {p1.x + 0.5f, p1.z + 0.5f}, {0, y, 0});
        }
    }
    return b.take();
}

// Its axis is x, unlike the cylinder's y. The profile starts and ends at radius 0, which closes
// both sides, and its largest radius of 0.5 makes the wheel one unit across.
MeshData makeWheel(int segments) {
    // Recessed hub, rim lip, side wall and tread, left to right over the top.
    return lathe({{-0.10f, 0.0f},
                  {-0.10f, 0.30f},
                  {-0.17f, 0.32f},
                  {-0.18f, 0.46f},
                  {-0.15f, 0.50f},
                  {0.15f, 0.50f},
                  {0.18f, 0.46f},
                  {0.17f, 0.32f},
                  {0.10f, 0.30f},
                  {0.10f, 0.0f}},
                 segments);
}

MeshData makeCone(int segments) {
    MeshBuilder b;
    Vec3 tip{0, 0.5f, 0};
    for (int s = 0; s < segments; ++s) {
        float a0 = kTau * static_cast<float>(s) / static_cast<float>(segments);
        float a1 = kTau * static_cast<float>(s + 1) / static_cast<float>(segments);
        Vec3 p0 = ring(a0, 0.5f, -0.5f), p1 = ring(a1, 0.5f, -0.5f);
        // The side runs from the tip 0.5 outwards and 1 down; (1 outwards, 0.5 up) is at right
        // angles to that, since 0.5 - 0.5 = 0. The stored normal is the flat one of each facet.
        Vec3 out = ring(0.5f * (a0 + a1), 1, 0.5f);
        float u0 = static_cast<float>(s) / static_cast<float>(segments);
        float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        b.triangle(tip, p0, p1, {0.5f * (u0 + u1), 1}, {u0, 0}, {u1, 0}, out);
        b.triangle({0, -0.5f, 0}, p0, p1, {0.5f, 0.5f}, {p0.x + 0.5f, p0.z + 0.5f},
                   {p1.x + 0.5f, p1.z + 0.5f}, {0, -1, 0});
    }
    return b.take();
}

// Rows run from the south pole (r = 0, latitude -90 degrees) to the north (r = rings); with 4
// rings, r = 1 lies at -45. The position is the unit normal halved, which gives radius 0.5.
MeshData makeSphere(int segments, int rings) {
    MeshBuilder b;
    auto vertex = [&](int s, int r) {
        float lon = kTau * static_cast<float>(s) / static_cast<float>(segments);
        float lat = std::numbers::pi_v<float> * (static_cast<float>(r) / static_cast<float>(rings) - 0.5f);
        Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
        return Vertex{n * 0.5f,
                      n,
                      {static_cast<float>(s) / static_cast<float>(segments),
                       static_cast<float>(r) / static_cast<float>(rings)}};
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            Vertex a = vertex(s, r), bq = vertex(s + 1, r), c = vertex(s + 1, r + 1), d = vertex(s, r + 1);
            Vec3 out = normalize(a.normal + bq.normal + c.normal + d.normal);
            // In the first row a and bq are both the south pole, and in the last row c and d are
            // both the north pole, so the triangle holding that pair has no area and is left out.
            // With 8 segments and 4 rings that leaves 8 * 6 = 48 triangles.
            if (r > 0) {
                b.smoothTriangle(a, bq, c, out);
            }
            if (r < rings - 1) {
                b.smoothTriangle(a, c, d, out);
            }
        }
    }
    return b.take();
}

MeshData makePlane() {
    MeshBuilder b;
    b.quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 0}, {1, 0}, {1, 1},
           {0, 1}, Vec3::up());
    return b.take();
}

// Stands upright in the xy plane and shows its front towards -z; from the +z side it is culled.
MeshData makeQuad() {
    MeshBuilder b;
    b.quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0}, {1, 0}, {1, 1},
           {0, 1}, {0, 0, -1});
    return b.take();
}

MeshData makeGrid(int cells) {
    MeshBuilder b;
    float step = 1.0f / static_cast<float>(cells);
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            // x0 and z0 run from 0 to 1 and are used directly as uvs; taking off 0.5 centres the
            // grid, so it covers the same square as the plane. Each cell has four vertices of its
            // own, so 10 cells a side make 400.
            float x0 = static_cast<float>(i) * step, x1 = x0 + step;
            float z0 = static_cast<float>(j) * step, z1 = z0 + step;
            b.quad({x0 - 0.5f, 0, z0 - 0.5f}, {x1 - 0.5f, 0, z0 - 0.5f}, {x1 - 0.5f, 0, z1 - 0.5f},
                   {x0 - 0.5f, 0, z1 - 0.5f}, {x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}, Vec3::up());
        }
    }
    return b.take();
}

// The ridges run along z, with their feet at y = 0 and their tops at kTop.
MeshData makeFurrowedGrid(int ridges) {
    MeshBuilder b;
    constexpr float kTop = 0.05f;
    float width = 1.0f / static_cast<float>(ridges);
    for (int i = 0; i < ridges; ++i) {
        float x0 = static_cast<float>(i) * width - 0.5f;
        // With 10 ridges the first climbs from x = -0.5 to its top at -0.45 and is down again at
        // -0.4. It rises 0.05 over 0.05, a slope of 45 degrees; more ridges make steeper slopes,
        // as the height is fixed. The outward directions below are the slopes turned a quarter.
        float xm = x0 + 0.5f * width, x1 = x0 + width;
        // Two slopes per ridge; their flat normals shade the rows apart under any sun.
        b.quad({x0, 0, -0.5f}, {xm, kTop, -0.5f}, {xm, kTop, 0.5f}, {x0, 0, 0.5f}, {x0 + 0.5f, 0},
               {xm + 0.5f, 0}, {xm + 0.5f, 1}, {x0 + 0.5f, 1}, {-kTop, width * 0.5f, 0});
        b.quad({xm, kTop, -0.5f}, {x1, 0, -0.5f}, {x1, 0, 0.5f}, {xm, kTop, 0.5f}, {xm + 0.5f, 0},
               {x1 + 0.5f, 0}, {x1 + 0.5f, 1}, {xm + 0.5f, 1}, {kTop, width * 0.5f, 0});
    }
    return b.take();
}

// Builds every mesh anew on each call and hands them over by value. Renderers find their mesh by
// name, so a renamed entry leaves those still using the old name without one.
std::vector<std::pair<std::string, MeshData>> builtinMeshes() {
    std::vector<std::pair<std::string, MeshData>> out;
    out.emplace_back("box", makeBox());
    out.emplace_back("cylinder", makeCylinder());
    out.emplace_back("wheel", makeWheel());
    out.emplace_back("cone", makeCone());
    out.emplace_back("sphere", makeSphere());
    out.emplace_back("plane", makePlane());
    out.emplace_back("quad", makeQuad());
    out.emplace_back("grid", makeGrid());
    out.emplace_back("grid_furrows", makeFurrowedGrid());
    out.emplace_back("tyre", makeTyre());
    out.emplace_back("rim", makeRim());
    out.emplace_back("box_round", makeRoundedBox());
    out.emplace_back("box_bevel", makeRoundedBox(0.04f, 2));
    out.emplace_back("disc", makeDisc());
    out.emplace_back("crown", makeCrown());
    out.emplace_back("wheat", makeWheat());
    out.emplace_back("corn", makeCorn());
    return out;
}

} // namespace furrow
