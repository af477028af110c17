#include "engine/render/MachineShapes.h"

#include "engine/render/Revolve.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace furrow {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Adds a triangle of existing vertices wound to face `outward`; drops degenerate ones.
void addTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward) {
    Vec3 n = cross(m.vertices[b].position - m.vertices[a].position,
                   m.vertices[c].position - m.vertices[a].position);
    if (length(n) < 1e-7f) {
        return;
    }
    if (dot(n, outward) < 0) {
        std::swap(b, c);
    }
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Vertex normals as the area-weighted sum of the faces around each position, so seams and
// poles of a grid shade as one surface.
void smoothNormals(MeshData& m) {
    auto key = [](Vec3 p) {
        auto q = [](float f) {
            return static_cast<long>(std::lround(f * 1e5f));
        };
        return std::tuple(q(p.x), q(p.y), q(p.z));
    };
    std::map<std::tuple<long, long, long>, Vec3> sums;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3& a = m.vertices[m.indices[i]].position;
        const Vec3& b = m.vertices[m.indices[i + 1]].position;
        const Vec3& c = m.vertices[m.indices[i + 2]].position;
        Vec3 n = cross(b - a, c - a);
        for (const Vec3* p : {&a, &b, &c}) {
            sums[key(*p)] += n;
        }
    }
    for (Vertex& v : m.vertices) {
        Vec3 n = sums[key(v.position)];
        v.normal = length(n) > 1e-12f ? normalize(n) : Vec3::up();
    }
}

// A thin strip from `base` along a bending path, both sides, for blades and leaves. Normals
// lean up so a crop lights like a canopy rather than like cards.
void addBlade(MeshData& m, Vec3 base, Vec3 out, float height, float width, float bend, int steps) {
    Vec3 side = normalize(cross(Vec3::up(), out));
    if (length(side) < 1e-6f) {
        side = Vec3::right();
    }
    auto spineAt = [&](int i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        float w = width * (1.0f - 0.85f * t) * 0.5f;
        Vec3 spine = base + Vec3::up() * (height * t) + out * (bend * t * t);
        return std::pair{spine - side * w, spine + side * w};
    };
    for (int i = 0; i < steps; ++i) {
        auto [a, b] = spineAt(i);
        auto [d, c] = spineAt(i + 1);
        Vec3 g = normalize(cross(b - a, d - a));
        float v0 = static_cast<float>(i) / static_cast<float>(steps);
        float v1 = static_cast<float>(i + 1) / static_cast<float>(steps);
        for (Vec3 facing : {g, -g}) {
            Vec3 n = normalize(facing + Vec3::up() * 0.8f);
            auto first = static_cast<std::uint32_t>(m.vertices.size());
            m.vertices.push_back({a, n, {0, v0}});
            m.vertices.push_back({b, n, {1, v0}});
            m.vertices.push_back({c, n, {1, v1}});
            m.vertices.push_back({d, n, {0, v1}});
            addTriangle(m, first, first + 1, first + 2, facing);
            addTriangle(m, first, first + 2, first + 3, facing);
        }
    }
}

// Scales a plant so it stands `height` tall from y = 0 (about the unit size of the others).
void fitHeight(MeshData& m, float height) {
    float top = 0;
    for (const Vertex& v : m.vertices) {
        top = std::max(top, v.position.y);
    }
    for (Vertex& v : m.vertices) {
        v.position = v.position * (height / std::max(top, 1e-3f));
    }
}

float tyreReliefDepth(const ProfilePoint& p) {
    return std::clamp((p.radius - 0.455f) / 0.045f, 0.0f, 1.0f);
}

} // namespace

MeshData makeTyre(int lugs) {
    // Over the top from the inner bead on the left to the one on the right, back along the hole.
    std::vector<ProfilePoint> profile{
        {-0.16f, 0.30f, true}, {-0.18f, 0.36f}, {-0.18f, 0.42f},      {-0.165f, 0.475f},     {-0.13f, 0.50f},
        {-0.065f, 0.50f},      {0.0f, 0.50f},   {0.065f, 0.50f},      {0.13f, 0.50f},        {0.165f, 0.475f},
        {0.18f, 0.42f},        {0.18f, 0.36f},  {0.16f, 0.30f, true}, {-0.16f, 0.30f, true},
    };
    const int perLug = 4;
    const float lugAngle = 2 * kPi / static_cast<float>(lugs);
    auto relief = [lugAngle](const ProfilePoint& p, float angle) {
        float depth = tyreReliefDepth(p);
        if (depth <= 0) {
            return 0.0f;
        }
        // Chevrons: the lug's phase shifts with the distance from the centre line.
        float phase = angle / lugAngle + std::abs(p.x) * 5.0f;
        bool groove = phase - std::floor(phase) >= 0.5f;
        return groove ? -0.04f * depth : 0.0f;
    };
    return revolve(profile, lugs * perLug, relief);
}

MeshData makeRim(int segments) {
    return revolve({{-0.13f, 0.0f},
                    {-0.13f, 0.07f, true},
                    {-0.09f, 0.09f, true},
                    {-0.09f, 0.20f},
                    {-0.11f, 0.24f, true},
                    {-0.15f, 0.28f},
                    {-0.15f, 0.31f, true},
                    {0.15f, 0.31f, true},
                    {0.15f, 0.28f},
                    {0.08f, 0.22f, true},
                    {0.08f, 0.0f}},
                   segments);
}

MeshData makeRoundedBox(float radius, int steps) {
    radius = std::clamp(radius, 0.01f, 0.5f);
    const float inner = 0.5f - radius;
    // Grid lines on a face: the flat middle in one span, each rounded band in `steps` spans
    // spaced so the rounding gets equal angles.
    std::vector<float> lines;
    for (int k = steps; k >= 1; --k) {
        lines.push_back(-inner -
                        radius * std::tan(kPi / 4 * static_cast<float>(k) / static_cast<float>(steps)));
    }
    lines.push_back(-inner);
    for (int k = static_cast<int>(lines.size()) - 1; k >= 0; --k) {
        lines.push_back(-lines[static_cast<std::size_t>(k)]);
    }
    MeshData m;
    auto n = static_cast<int>(lines.size());
    for (const CubeFace& f : kCubeFaces) {
        auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                float a = lines[static_cast<std::size_t>(i)], b = lines[static_cast<std::size_t>(j)];
                Vec3 p = f.n * 0.5f + f.u * a + f.v * b;
                Vec3 core{std::clamp(p.x, -inner, inner), std::clamp(p.y, -inner, inner),
                          std::clamp(p.z, -inner, inner)};
                Vec3 d = p - core;
                Vec3 normal = length(d) > 1e-7f ? normalize(d) : f.n;
                m.vertices.push_back({core + normal * radius, normal, {a + 0.5f, b + 0.5f}});
            }
        }
        for (int j = 0; j + 1 < n; ++j) {
            for (int i = 0; i + 1 < n; ++i) {
                auto at = [&](int x, int y) {
                    return base + static_cast<std::uint32_t>(y * n + x);
                };
                addTriangle(m, at(i, j), at(i + 1, j), at(i + 1, j + 1), f.n);
                addTriangle(m, at(i, j), at(i + 1, j + 1), at(i, j + 1), f.n);
            }
        }
    }
    return m;
}

MeshData makeDisc(int segments) {
    return revolve({{0.05f, 0.0f}, {0.0f, 0.25f}, {-0.03f, 0.5f, true}, {-0.05f, 0.5f, true}, {0.02f, 0.0f}},
                   segments);
}

MeshData makeCrown(int segments, int rings) {
    MeshData m;
    auto lump = [](float lon, float lat) {
        return 1.0f + 0.10f * std::sin(3 * lon + 0.7f) * std::cos(2 * lat) +
               0.07f * std::sin(5 * lon + 2 * lat) + 0.05f * std::cos(7 * lat + lon);
    };
    for (int r = 0; r <= rings; ++r) {
        float lat = kPi * (static_cast<float>(r) / static_cast<float>(rings) - 0.5f);
        for (int s = 0; s <= segments; ++s) {
            float lon = 2 * kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
            Vec3 dir{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            // A flatter underside, as crowns are.
            float k = r == 0 || r == rings ? 1.0f : lump(lon, lat);
            Vec3 p = dir * (0.5f * k);
            if (p.y < 0) {
                p.y *= 0.75f;
            }
            m.vertices.push_back({p,
                                  dir,
                                  {static_cast<float>(s) / static_cast<float>(segments),
                                   static_cast<float>(r) / static_cast<float>(rings)}});
        }
    }
    auto at = [&](int s, int r) {
        return static_cast<std::uint32_t>(r * (segments + 1) + s);
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            Vec3 out = m.vertices[at(s, r)].position + m.vertices[at(s + 1, r + 1)].position;
            addTriangle(m, at(s, r), at(s + 1, r), at(s + 1, r + 1), out);
            addTriangle(m, at(s, r), at(s + 1, r + 1), at(s, r + 1), out);
        }
    }
    smoothNormals(m);
    return m;
}

MeshData makeWheat() {
    MeshData m;
    constexpr int kBlades = 9;
    for (int i = 0; i < kBlades; ++i) {
        float a = 2 * kPi * (static_cast<float>(i) + 0.37f * static_cast<float>(i % 3)) / kBlades;
        Vec3 out{std::cos(a), 0, std::sin(a)};
        float h = 0.8f + 0.2f * static_cast<float>((i * 5) % 7) / 6.0f;
        addBlade(m, out * 0.04f, out, h, 0.07f, 0.18f, 3);
        // The ear: a short, wider blade at the top of every other stem.
        if (i % 2 == 0) {
            addBlade(m, out * 0.04f + out * 0.16f + Vec3::up() * (h * 0.82f), out, 0.2f, 0.09f, 0.04f, 1);
        }
    }
    fitHeight(m, 0.75f);
    return m;
}

MeshData makeCorn() {
    MeshData m;
    // The stalk: a narrow four-sided blade pair, then leaves arching out at four heights.
    addBlade(m, {0, 0, 0}, {1, 0, 0}, 1.0f, 0.06f, 0.0f, 2);
    addBlade(m, {0, 0, 0}, {0, 0, 1}, 1.0f, 0.06f, 0.0f, 2);
    for (int i = 0; i < 6; ++i) {
        float a = 2.4f * static_cast<float>(i);
        Vec3 out{std::cos(a), 0, std::sin(a)};
        float y = 0.18f + 0.13f * static_cast<float>(i);
        addBlade(m, Vec3::up() * y, out, 0.32f, 0.09f, 0.35f, 3);
    }
    // The cob, a stout blade pair against the stalk.
    addBlade(m, {0.03f, 0.45f, 0}, {1, 0, 0.3f}, 0.22f, 0.1f, 0.03f, 2);
    addBlade(m, {0.03f, 0.45f, 0}, {0.3f, 0, 1}, 0.22f, 0.1f, 0.03f, 2);
    fitHeight(m, 0.75f);
    return m;
}

} // namespace furrow
