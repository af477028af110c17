/*
 * Turns particles and trails into textured quads in the batch it is handed, using the camera's
 * axes and position. Particles from all active systems are gathered and sorted first, then each
 * trail is written as a strip of quads. The pass adds itself to the renderer on construction and
 * removes itself on destruction, so the renderer must outlive it.
 */
#include "engine/render/EffectsPass.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/render/VertexBatch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace furrow {

namespace {

Bitmap softDisc(int n) {
    Bitmap b(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Samples at pixel centres, mapped to -1..1; for n = 64 the first column lies at about
            // -0.984.
            float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1 - r, 0.0f, 1.0f);
            // A smoothstep falloff in alpha alone: halfway out, a = 0.5 gives 0.5, stored as 128.
            b.at(x, y) = {255, 255, 255, static_cast<std::uint8_t>(std::lround(255 * a * a * (3 - 2 * a)))};
        }
    }
    return b;
}

// Points at the system's own particle, so the particles must not move in memory until the quads
// are written.
struct Billboard {
    const Particle* p;
    float depth;
};

} // namespace

EffectsPass::EffectsPass(Renderer& renderer) : renderer_(renderer) {
    // A texture already defined under this name is kept.
    if (!renderer_.assets().texture(kParticleTexture)) {
        renderer_.assets().defineTexture(kParticleTexture, softDisc(64));
    }
    renderer_.addPass(*this);
}

EffectsPass::~EffectsPass() {
    renderer_.removePass(*this);
}

void EffectsPass::draw3D(World& world, const FrameView& view, VertexBatch& batch) {
    std::vector<Billboard> billboards;
    for (ParticleSystem* system : world.findObjectsOfType<ParticleSystem>()) {
        if (!system->isActiveAndEnabled()) {
            continue;
        }
        for (const Particle& p : system->particles()) {
            // Depth is measured along the view direction, not as straight distance.
            billboards.push_back({&p, dot(p.position - view.cameraPosition, view.forward)});
        }
    }
    std::sort(billboards.begin(), billboards.end(),
              [](const Billboard& a, const Billboard& b) { return a.depth > b.depth; });
    batch.setTexture(kParticleTexture);
    for (const Billboard& b : billboards) {
        const Particle& p = *b.p;
        // A lifetime of zero counts as fully aged, which avoids the division and makes the
        // particle invisible.
        float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        Color c = p.color;
        c.a *= 1 - life * life;
        float half = p.size * 0.5f;
        float turn = p.rotation.z * kDegToRad;
        Vec3 r = (view.right * std::cos(turn) + view.up * std::sin(turn)) * half;
        Vec3 u = (view.up * std::cos(turn) - view.right * std::sin(turn)) * half;
        batch.quad({p.position - r - u, {0, 1}, c}, {p.position + r - u, {1, 1}, c},
                   {p.position + r + u, {1, 0}, c}, {p.position - r + u, {0, 0}, c});
    }

    const double now = world.time().time();
    for (TrailRenderer* trail : world.findObjectsOfType<TrailRenderer>()) {
        if (!trail->isActiveAndEnabled() || trail->time <= 0) {
            continue;
        }
        // The laid points, then the object itself as the newest end.
        struct Node {
            Vec3 at;
            double stamp;
        };
        std::vector<Node> nodes;
        for (const TrailPoint& p : trail->points()) {
            nodes.push_back({p.position, p.timestamp});
        }
        Vec3 here = trail->transform().position();
        // Skips the object's position when it sits on the last point, as a segment without length
        // has no direction.
        if (nodes.empty() || length(here - nodes.back().at) > 1e-4f) {
            nodes.push_back({here, now});
        }
        if (nodes.size() < 2) {
            continue;
        }
        batch.setTexture(trail->texture.name);
        float repeat = std::max(trail->textureLength, 0.01f);
        float travelled = 0;
        // Must run once per node in ascending order, because travelled grows with each call and
        // sets the texture coordinate. The direction spans both neighbours, or just one at the
        // ends.
        auto edge = [&](std::size_t i) {
            Vec3 along = nodes[std::min(i + 1, nodes.size() - 1)].at - nodes[i == 0 ? 0 : i - 1].at;
            Vec3 toCamera = view.cameraPosition - nodes[i].at;
            Vec3 side = trail->lieFlat ? cross(along, Vec3::up()) : cross(along, toCamera);
            if (i > 0) {
                travelled += distance(nodes[i].at, nodes[i - 1].at);
            }
            float v = travelled / repeat;
            float n = length(side);
            // When the ribbon runs straight at the camera the cross product vanishes; the edge
            // then collapses to zero width instead of dividing by zero.
            side = n > 1e-6f ? side * (trail->width * 0.5f / n) : Vec3{};
            Color c = trail->color;
            float age = static_cast<float>(now - nodes[i].stamp) / trail->time;
            c.a *= std::clamp(1 - age, 0.0f, 1.0f);
            return std::pair{BatchVertex{nodes[i].at - side, {0, v}, c},
                             BatchVertex{nodes[i].at + side, {1, v}, c}};
        };
        auto prev = edge(0);
        for (std::size_t i = 1; i < nodes.size(); ++i) {
            auto next = edge(i);
            batch.quad(prev.first, next.first, next.second, prev.second);
            prev = next;
        }
    }
}

// Repeated calls return the pass already installed and ignore the renderer given.
EffectsPass& installEffects(World& world, Renderer& renderer) {
    if (auto* existing = world.find<EffectsPass>()) {
        return *existing;
    }
    return world.install<EffectsPass>(renderer);
}

} // namespace furrow
