/*
 * Picks, builds and feeds the variants of the mesh program. beginFrame stores the light and starts
 * a new frame; each use then finds a variant that works, makes it current and gives it the light
 * if it has not had it this frame. Variants are built when first wanted and kept in a table
 * indexed by their flags, and a failed build is remembered rather than tried again.
 */
#include "engine/render/MeshPrograms.h"

#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/ShaderSources.h"

namespace furrow {

unsigned meshShadingOf(const Material& m) {
    unsigned flags = 0;
    const bool lit = m.shader == MaterialShader::Lit;
    if (lit) {
        flags |= MeshShading::kLit;
    }
    // Variation applies to unlit surfaces as well, while gloss needs the lit flag: an unlit
    // material with both above zero gives 2, a lit one 7.
    if (m.surface.variation > 0) {
        flags |= MeshShading::kVariation;
    }
    if (lit && m.surface.gloss > 0) {
        flags |= MeshShading::kGloss;
    }
    return flags;
}

MeshPrograms::MeshPrograms() = default;
MeshPrograms::~MeshPrograms() = default;

unsigned fullShadingOf(unsigned shading) {
    using namespace MeshShading;
    return (shading & kLit) ? kLit | kVariation | kGloss : kVariation;
}

bool MeshPrograms::init(std::string& error) {
    return build(fullShadingOf(MeshShading::kLit), error) != nullptr;
}

ShaderProgram* MeshPrograms::build(unsigned shading, std::string& error) {
    // The flags are the index, so shading must be below kVariants.
    Variant& v = variants_[shading];
    if (v.program || v.failed) {
        return v.program.get();
    }
    // GLSL wants the version line before all else, so the defines go between it and the shared
    // source.
    std::string fragment = "#version 300 es\n";
    if (shading & MeshShading::kLit) {
        fragment += "#define LIT\n";
    }
    if (shading & MeshShading::kVariation) {
        fragment += "#define VARIATION\n";
    }
    if (shading & MeshShading::kGloss) {
        fragment += "#define GLOSS\n";
    }
    fragment += shaders::kMeshFragment;
    auto program = std::make_unique<ShaderProgram>();
    if (!program->build("mesh", shaders::kMeshVertex, fragment.c_str(), error)) {
        v.failed = true;
        return nullptr;
    }
    v.program = std::move(program);
    return v.program.get();
}

void MeshPrograms::beginFrame(const MeshLighting& lighting, unsigned variationTexture) {
    lighting_ = lighting;
    variationTexture_ = variationTexture;
    // frame_ counts from 1 once a frame has begun, so a variant's initial 0 never matches and it
    // gets its light on first use.
    firstFrame_ = frame_ == 0;
    ++frame_;
    // No variant has this value, so the first use of the frame counts as a state change.
    current_ = ~0u;
}

unsigned MeshPrograms::pick(unsigned shading, GlState& state) {
    const unsigned full = fullShadingOf(shading), fullLit = fullShadingOf(MeshShading::kLit);
    // For plain lit (1) the first frame tries 7 and later frames try 1, then 7. For plain unlit
    // (0) it is 2, later 0 then 2, with 7 as the last resort. After a successful init 7 exists, so
    // the search ends with a program.
    for (unsigned wanted : {firstFrame_ ? full : shading, full, fullLit}) {
        Variant& v = variants_[wanted];
        if (v.program) {
            return wanted;
        }
        // The message is dropped: a variant that fails to build gives way to the next one wanted.
        std::string error;
        if (!v.failed && build(wanted, error)) {
            ++state.stats.programsBuilt;
            return wanted;
        }
    }
    return fullLit;
}

void MeshPrograms::use(unsigned shading, GlState& state) {
    shading = pick(shading % MeshShading::kVariants, state);
    Variant& v = variants_[shading];
    if (!v.program) {
        return;
    }
    state.useProgram(v.program->id());
    // Uniforms stay with their program, so once a frame is enough; glUniform writes to the current
    // program, so this must follow useProgram.
    if (v.frame != frame_) {
        v.frame = frame_;
        setLighting(*v.program);
    }
    if (current_ != shading) {
        current_ = shading;
        state.countStateChange();
    }
}

void MeshPrograms::setLighting(ShaderProgram& p) {
    const MeshLighting& l = lighting_;
    glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, l.viewProjection.m);
    glUniform3f(p.uniform("uCameraPosition"), l.cameraPosition.x, l.cameraPosition.y, l.cameraPosition.z);
    glUniform1i(p.uniform("uTexture"), 0);
    glUniform3f(p.uniform("uSunDirection"), l.sunDirection.x, l.sunDirection.y, l.sunDirection.z);
    glUniform3f(p.uniform("uSunColor"), l.sunColor.r, l.sunColor.g, l.sunColor.b);
    glUniform3f(p.uniform("uAmbient"), l.ambient.r, l.ambient.g, l.ambient.b);
    glUniform3f(p.uniform("uAmbientGround"), l.groundAmbient.r, l.groundAmbient.g, l.groundAmbient.b);
    glUniform3f(p.uniform("uGrade"), l.grade.exposure, l.grade.contrast, l.grade.saturation);
    glUniform3f(p.uniform("uTint"), l.grade.tint.r, l.grade.tint.g, l.grade.tint.b);
    glUniform1i(p.uniform("uVariation"), 2);
    // Bound on unit 2 once per variant and frame, and it stays there while the draws change the
    // texture on unit 0.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, variationTexture_);
    glActiveTexture(GL_TEXTURE0); // the rest of the renderer binds on unit 0
    glUniform4f(p.uniform("uFog"), l.fogColor.r, l.fogColor.g, l.fogColor.b, l.fog ? 1.0f : 0.0f);
    glUniform2f(p.uniform("uFogRange"), l.fogStart, l.fogEnd);
    glUniform3f(p.uniform("uFogGlow"), l.fogGlow.r, l.fogGlow.g, l.fogGlow.b);
    glUniform1i(p.uniform("uShadowMap"), 1);
    glUniform1f(p.uniform("uShadows"), l.shadows ? 1.0f : 0.0f);
    glUniformMatrix4fv(p.uniform("uShadowMatrix"), 1, GL_FALSE, l.shadowMatrix.m);
}

} // namespace furrow
