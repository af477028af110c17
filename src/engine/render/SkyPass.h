#pragma once

#include "engine/render/ShaderProgram.h"

#include <string>

namespace furrow {

class GlState;
struct ColorGrade;
struct SkyLook;
struct Vec3;

// Paints the sky behind everything: one full-screen triangle, direction per pixel from the
// camera's axes.
class SkyPass {
  public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool init(std::string& error);
    // `sunDirection` points towards the sun; `sunVisible` false hides the disc and glow. The
    // grade is the lit meshes' one, so fog at the horizon meets the sky in the same colour.
    void draw(GlState& state, const SkyLook& sky, const ColorGrade& grade, Vec3 right, Vec3 up, Vec3 forward,
              float fovYDegrees, float aspect, Vec3 sunDirection, bool sunVisible);

  private:
    ShaderProgram program_;
    unsigned vao_ = 0;
    int uRight_ = -1, uUp_ = -1, uForward_ = -1, uTanHalf_ = -1, uZenith_ = -1, uHorizon_ = -1, uGround_ = -1,
        uSunColor_ = -1, uSunDirection_ = -1, uSun_ = -1, uGrade_ = -1, uTint_ = -1;
};

} // namespace furrow
