/*
 * Draws the sky as three vertices whose colours come entirely from uniforms. init() has to succeed
 * before draw(), because it builds the program, looks up the uniform locations and makes the
 * vertex array that draw() binds. draw() sets depth, blending and culling through GlState and
 * leaves them so, which means the next pass must set what it needs.
 */
#include "engine/render/SkyPass.h"

#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderSources.h"

#include <cmath>

namespace furrow {

SkyPass::~SkyPass() {
    if (vao_) {
        glDeleteVertexArrays(1, &vao_);
    }
}

bool SkyPass::init(std::string& error) {
    if (!program_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) {
        return false;
    }
    uRight_ = program_.uniform("uRight");
    uUp_ = program_.uniform("uUp");
    uForward_ = program_.uniform("uForward");
    uTanHalf_ = program_.uniform("uTanHalf");
    uZenith_ = program_.uniform("uZenith");
    uHorizon_ = program_.uniform("uHorizon");
    uGround_ = program_.uniform("uGround");
    uSunColor_ = program_.uniform("uSunColor");
    uSunDirection_ = program_.uniform("uSunDirection");
    uSun_ = program_.uniform("uSun");
    uGrade_ = program_.uniform("uGrade");
    uTint_ = program_.uniform("uTint");
    // No attribute is set up in this array, so the triangle's corners have to come from the vertex
    // shader itself.
    glGenVertexArrays(1, &vao_);
    return true;
}

void SkyPass::draw(GlState& state, const SkyLook& sky, const ColorGrade& grade, Vec3 right, Vec3 up,
                   Vec3 forward, float fovYDegrees, float aspect, Vec3 sunDirection, bool sunVisible) {
    // Without a depth test the triangle covers whatever is in the frame already, so the sky goes
    // first; without depth writes it cannot hide what follows.
    state.setDepthTest(false);
    state.setDepthWrite(false);
    state.setBlend(false);
    state.setCulling(false);
    state.useProgram(program_.id());
    // Half the view's height at distance 1; times the aspect it is half the width. 60 degrees at
    // aspect 2 gives 0.577 and 1.155.
    float tanHalf = std::tan(fovYDegrees * kDegToRad * 0.5f);
    glUniform3f(uRight_, right.x, right.y, right.z);
    glUniform3f(uUp_, up.x, up.y, up.z);
    glUniform3f(uForward_, forward.x, forward.y, forward.z);
    glUniform2f(uTanHalf_, tanHalf * aspect, tanHalf);
    glUniform3f(uZenith_, sky.zenith.r, sky.zenith.g, sky.zenith.b);
    glUniform3f(uHorizon_, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    glUniform3f(uGround_, sky.ground.r, sky.ground.g, sky.ground.b);
    glUniform3f(uSunColor_, sky.sun.r, sky.sun.g, sky.sun.b);
    glUniform3f(uSunDirection_, sunDirection.x, sunDirection.y, sunDirection.z);
    float discCos = std::cos(sky.sunSize * 0.5f * kDegToRad);
    // An invisible sun: a disc no direction reaches and no glow.
    glUniform2f(uSun_, sunVisible ? discCos : 2.0f, sunVisible ? sky.glow : 0.0f);
    glUniform3f(uGrade_, grade.exposure, grade.contrast, grade.saturation);
    glUniform3f(uTint_, grade.tint.r, grade.tint.g, grade.tint.b);
    state.bindVertexArray(vao_);
    state.drawArrays(0, 3);
}

} // namespace furrow
