#pragma once
// Small components for the motion tests, and a fixture with the motion services installed.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Motion.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace furrow::animtest {

// Stands in for a UI image: a fill amount and a colour as plain registered fields.
class AnimTestGauge : public Component {
  public:
    float fillAmount = 1.0f;
    Color color;
    int notches = 0;
    std::string label;
};

// Stands in for a renderer's material: its colour is reachable only through an accessor.
class AnimTestPaint : public Component {
  public:
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }

  private:
    Color tint_;
};

// Writes every call it gets, with the frame it came in, to the world's journal.
class AnimTestProbe : public Behaviour {
  public:
    void Ping();
    void Add(int n);
    void Say(std::string text);
    // Switches the animator on this object to another state.
    void Switch(std::string state);
    int total = 0;
};

struct Journal {
    std::vector<std::string> lines;
};

inline std::vector<std::string>& journal(World& w) {
    return w.classState<Journal>().lines;
}

std::shared_ptr<const AnimationClip> clipFrom(const std::string& json);

class MotionFixture : public ::testing::Test {
  protected:
    MotionFixture() { world.log().setEcho(false); }

    // Steps frames of `seconds` real time.
    void step(int frames, float seconds = 0.1f) { world.step(frames, seconds); }
    bool logged(const std::string& part) const;

    World world;
    MotionServices motion = installMotion(world);
    Scene& scene = world.startEmptyScene("motion");
};

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f);

} // namespace furrow::animtest
