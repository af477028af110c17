#pragma once

#include "engine/render/MeshPrograms.h"
#include "engine/render/ShaderSources.h"

#include <cstdint>
#include <string>
#include <vector>

namespace furrow {

class Frustum;
class GlState;
class GpuResources;
class RenderAssets;
struct FrameScene;
struct GpuMesh;

// Draws the frame's mesh renderers. Renderers that share a mesh, a texture, a program variant
// (MeshShading) and transparency become one batch and one instanced draw call; colour, texture
// placement and the surface's strengths are per instance, so they do not split batches.
class MeshPass {
  public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool init(std::string& error);
    unsigned instanceBuffer() const { return instanceBuffer_; }

    // Starts making the textures the renderers draw with (RenderAssets::prepareTextures), so
    // that a scene's first frame need not make them one after the other.
    static void prepareTextures(const FrameScene& scene, const RenderAssets& assets);
    // Sorts the renderers into batches and uploads their instance data. With `instancing` off
    // every renderer is a batch of its own (for comparisons).
    void prepare(const FrameScene& scene, const RenderAssets& assets, GpuResources& gpu,
                 const Frustum& frustum, Vec3 cameraPosition, bool instancing, GlState& state);
    // Opaque renderers with castShadows among this frame's batches.
    bool hasShadowCasters() const;
    // Draws them with the program in use (the shadow map's); only positions are read.
    void drawShadowCasters(GlState& state);
    void drawOpaque(GlState& state, const MeshLighting& lighting);
    void drawTransparent(GlState& state);

    int culled() const { return culled_; }
    // Renderers whose mesh name is not in the library (reported once per name by the renderer).
    const std::vector<std::string>& missingMeshes() const { return missing_; }

  private:
    struct Pending {
        GpuMesh* mesh;
        unsigned texture;
        unsigned shading;
        bool transparent;
        bool castsShadow;
        std::uint32_t sequence;
        float distance;
        float data[shaders::kInstanceFloats];
    };
    struct Batch {
        GpuMesh* mesh;
        unsigned texture;
        unsigned shading;
        bool castsShadow;
        int first;
        int count;
    };
    void draw(GlState& state, const std::vector<Batch>& batches);
    // The batch's mesh with its slice of the instance buffer, with whatever program is in use.
    static void drawInstances(GlState& state, const Batch& b);

    MeshPrograms programs_;
    unsigned instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    unsigned variationTexture_ = 0;
    std::vector<Pending> pending_;
    std::vector<Batch> opaque_, transparent_;
    std::vector<float> instanceData_;
    std::vector<std::string> missing_;
    int culled_ = 0;
};

} // namespace furrow
