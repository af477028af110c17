#include "engine/render/ShadowMap.h"

#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/ShaderSources.h"

#include <cmath>

namespace furrow {

namespace {
// How far behind the focus, towards the sun, the light's camera stands; casters between it and
// the far end of the box are drawn.
constexpr float kSunDistance = 60.0f;
constexpr float kDepthRange = 140.0f;
} // namespace

ShadowMap::~ShadowMap() {
    if (framebuffer_) {
        glDeleteFramebuffers(1, &framebuffer_);
    }
    if (depth_) {
        glDeleteTextures(1, &depth_);
    }
}

bool ShadowMap::init(std::string& error) {
    if (!program_.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error)) {
        return false;
    }
    uLightViewProjection_ = program_.uniform("uLightViewProjection");

    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    // 16 bits over the 140 m deep box are 2 mm steps, well inside the polygon offset below; 24 bits
    // are stored in 32 and would double the map's memory for shadows that look the same.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kSize, kSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampled as a sampler2DShadow: the comparison, filtered, gives soft edges for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "shadow map frame buffer incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

Mat4 ShadowMap::lightViewProjection(Vec3 focus, Vec3 towardsSun) {
    Vec3 toSun = normalize(towardsSun);
    // A sun straight overhead needs another up for its camera.
    Vec3 up = std::abs(toSun.y) > 0.99f ? Vec3::forward() : Vec3::up();
    Quat rotation = Quat::lookRotation(-toSun, up);
    // Snap the focus to whole texels of the map, so shadows do not shimmer as the camera moves.
    const float texel = 2.0f * kReach / static_cast<float>(kSize);
    Vec3 right = rotation * Vec3::right(), upAxis = rotation * Vec3::up();
    float x = std::floor(dot(focus, right) / texel) * texel;
    float y = std::floor(dot(focus, upAxis) / texel) * texel;
    Vec3 snapped = focus + right * (x - dot(focus, right)) + upAxis * (y - dot(focus, upAxis));
    Vec3 eye = snapped + toSun * kSunDistance;
    return Mat4::orthographic(kReach, kReach, 0.0f, kDepthRange) * Mat4::view(eye, rotation);
}

void ShadowMap::begin(GlState& state, const Mat4& lightViewProjection) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, savedViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    state.setDepthWrite(true);
    state.setDepthTest(true);
    state.setBlend(false);
    // Both faces, so that flat casters (a roof plane) cast too; the depth pushed back by the
    // slope keeps lit faces free of self-shadowing speckles.
    state.setCulling(false);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    state.useProgram(program_.id());
    glUniformMatrix4fv(uLightViewProjection_, 1, GL_FALSE, lightViewProjection.m);
    state.countStateChange();
}

void ShadowMap::end(GlState& state) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFramebuffer_));
    glViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
    state.countStateChange();
}

void ShadowMap::bindForSampling() const {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth_);
    // The rest of the renderer binds on unit 0 and expects it active.
    glActiveTexture(GL_TEXTURE0);
}

} // namespace furrow
