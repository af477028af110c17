#pragma once

#include "engine/render/RenderPass.h"

namespace furrow {

class Renderer;
class World;

// Particle systems and trails, drawn after the meshes, blended and depth-tested.
// - Particles are camera-facing squares of their size, turned by their z rotation, in their
//   colour; each fades out over its life (alpha times 1 - (age / lifetime)^2). Drawn far to
//   near across all systems, with a soft round texture.
// - Trails are ribbons of their width from the oldest point to the object, turned to face the
//   camera along their length, fading from the object's end (full colour) to nothing at the
//   end that is `time` seconds old.
class EffectsPass final : public RenderPass3D {
  public:
    static constexpr const char* kParticleTexture = "particle_soft";

    explicit EffectsPass(Renderer& renderer);
    ~EffectsPass() override;
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    void draw3D(World& world, const FrameView& view, VertexBatch& batch) override;

  private:
    Renderer& renderer_;
};

EffectsPass& installEffects(World& world, Renderer& renderer);

} // namespace furrow
