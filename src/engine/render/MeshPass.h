#pragma once

#include "engine/render/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProgram.h"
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

// Light and fog for every lit mesh of the frame.
struct MeshLighting {
    Mat4 viewProjection;
    Vec3 cameraPosition;
    Vec3 sunDirection{0, 1, 0};               // towards the sun
    Color sunColor{0, 0, 0, 1};               // colour times intensity
    Color ambient{0.4f, 0.4f, 0.4f, 1};       // from the sky, on surfaces facing up
    Color groundAmbient{0.3f, 0.3f, 0.3f, 1}; // bounced from the ground, on surfaces facing down
    ColorGrade grade;
    bool fog = false;
    Color fogColor;
    float fogStart = 0, fogEnd = 1;
    Color fogGlow{0, 0, 0, 1}; // the sky's sun glow, added to fog looking towards the sun
    // The sun's shadow map (ShadowMap), bound on texture unit 1, and where world points fall in it.
    bool shadows = false;
    Mat4 shadowMatrix;
};

// Draws the frame's mesh renderers. Renderers that share a mesh, a texture, a shader and
// transparency become one batch and one instanced draw call; colour and texture placement are
// per instance, so they do not split batches.
class MeshPass {
  public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool init(std::string& error);
    unsigned instanceBuffer() const { return instanceBuffer_; }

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
        bool lit;
        bool transparent;
        bool castsShadow;
        std::uint32_t sequence;
        float distance;
        float data[shaders::kInstanceFloats];
    };
    struct Batch {
        GpuMesh* mesh;
        unsigned texture;
        bool lit;
        bool castsShadow;
        int first;
        int count;
    };
    void draw(GlState& state, const std::vector<Batch>& batches);
    // The batch's mesh with its slice of the instance buffer, with whatever program is in use.
    static void drawInstances(GlState& state, const Batch& b);

    ShaderProgram program_;
    unsigned instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    int uViewProjection_ = -1, uCameraPosition_ = -1, uTexture_ = -1, uLit_ = -1, uSunDirection_ = -1,
        uSunColor_ = -1, uAmbient_ = -1, uFog_ = -1, uFogRange_ = -1, uShadowMap_ = -1, uShadows_ = -1,
        uShadowMatrix_ = -1, uAmbientGround_ = -1, uGrade_ = -1, uTint_ = -1, uVariation_ = -1,
        uFogGlow_ = -1;
    int litNow_ = -1;
    unsigned variationTexture_ = 0;
    std::vector<Pending> pending_;
    std::vector<Batch> opaque_, transparent_;
    std::vector<float> instanceData_;
    std::vector<std::string> missing_;
    int culled_ = 0;
};

} // namespace furrow
