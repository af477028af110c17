#pragma once

#include "engine/render/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProgram.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace furrow {

class GlState;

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

// What a surface's program does beyond colour, texture, fog and grade: flags of MeshShading.
namespace MeshShading {
inline constexpr unsigned kLit = 1;       // sun, sky light, shadows, glow
inline constexpr unsigned kVariation = 2; // ground mottled in world space
inline constexpr unsigned kGloss = 4;     // a highlight of the sun and a sheen (lit only)
inline constexpr unsigned kVariants = 8;
} // namespace MeshShading

// The flags a material's surface needs.
unsigned meshShadingOf(const Material& m);

// The variant that does everything its family (lit or not) can: with a surface's gloss and
// variation at zero it draws the same pixels as the variant made for that surface (the first
// frame depends on that).
unsigned fullShadingOf(unsigned shading);

// The mesh program in one variant per combination of MeshShading flags, so a surface pays per
// pixel only for what it uses. A software driver compiles a program again at its first draw (about
// ten milliseconds each), so the first frame draws every surface with the full variant of its
// family, and each gets its own from the second frame on.
class MeshPrograms {
  public:
    MeshPrograms();
    ~MeshPrograms();
    MeshPrograms(const MeshPrograms&) = delete;
    MeshPrograms& operator=(const MeshPrograms&) = delete;

    // Builds the full lit variant, so a fault in the sources shows when the renderer starts.
    bool init(std::string& error);
    // The frame's light for every variant, handed to each as it is first used in the frame.
    void beginFrame(const MeshLighting& lighting, unsigned variationTexture);
    // Makes the variant current (with this frame's light); in the first frame, or when it cannot
    // be built, the full one of its family.
    void use(unsigned shading, GlState& state);

  private:
    struct Variant {
        std::unique_ptr<ShaderProgram> program;
        bool failed = false;
        std::uint64_t frame = 0; // the last frame whose light it was given
    };
    ShaderProgram* build(unsigned shading, std::string& error);
    // The variant that draws `shading` in this frame, built on its first use.
    unsigned pick(unsigned shading, GlState& state);
    void setLighting(ShaderProgram& p);

    std::array<Variant, MeshShading::kVariants> variants_;
    MeshLighting lighting_;
    unsigned variationTexture_ = 0;
    std::uint64_t frame_ = 0;
    unsigned current_ = ~0u;
    bool firstFrame_ = true;
};

} // namespace furrow
