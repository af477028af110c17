#pragma once

#include "engine/render/Mat4.h"
#include "engine/render/ShaderProgram.h"

#include <string>

namespace furrow {

class GlState;

// The sun's shadows: the depth of every shadow caster seen from the sun, into a depth texture
// that the lit mesh shader compares against. It covers a square around where the camera looks,
// which is where a player notices shadows; outside it everything is lit.
class ShadowMap {
  public:
    static constexpr int kSize = 2048;
    // Half the side of the covered square, in metres.
    static constexpr float kReach = 40.0f;

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool init(std::string& error);

    // The sun's view and projection for a square around `focus`; `towardsSun` points at the sun.
    static Mat4 lightViewProjection(Vec3 focus, Vec3 towardsSun);

    // Switches drawing to the depth texture (cleared) with the casters' program in use; end()
    // gives back the frame buffer and viewport that were there.
    void begin(GlState& state, const Mat4& lightViewProjection);
    void end(GlState& state);
    // Binds the depth texture on texture unit 1 for the lit shader.
    void bindForSampling() const;

  private:
    ShaderProgram program_;
    int uLightViewProjection_ = -1;
    unsigned framebuffer_ = 0;
    unsigned depth_ = 0;
    int savedFramebuffer_ = 0;
    int savedViewport_[4] = {0, 0, 0, 0};
};

} // namespace furrow
