#include "RenderFixture.h"

#include "engine/anim/Motion.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/render/EffectsPass.h"

using namespace furrow;
using namespace furrow::test;

namespace {

// On the line from the fixture's camera to what it looks at, half way: the middle of the frame.
constexpr Vec3 kInFront{0, 1.25f, -4};

class EffectsTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        installMotion(*world);
        installEffects(*world, *renderer);
        buildFixture();
    }
    // How far a pixel is from plain blue, 0 when it is exactly blue.
    static float offBlue(Color c) { return c.r + c.g + (1 - c.b); }
};

} // namespace

TEST_F(EffectsTest, ParticlesAreCameraFacingSquaresThatFadeOverTheirLife) {
    Object& o = scene->createObject("Sparks");
    o.transform().setLocalPosition(kInFront);
    auto* sparks = o.addComponent<ParticleSystem>();
    sparks->stop(); // it came to life playing; this test emits by hand
    sparks->startSpeed = 0;
    sparks->lifetime = 1;
    sparks->startSize = 1;
    sparks->color = {0, 0, 1, 1};
    world->frame(0.0f);
    Color before = pixel(renderer->capture(*world), kWidth / 2, kHeight / 2);
    sparks->emit(1);
    Color young = pixel(renderer->capture(*world), kWidth / 2, kHeight / 2);
    // A square of one metre four metres away covers about 40 pixels; its soft edge shows the vehicle.
    Color edge = pixel(renderer->capture(*world), kWidth / 2 + 19, kHeight / 2);
    world->step(9, 0.1f);
    Color old = pixel(renderer->capture(*world), kWidth / 2, kHeight / 2);
    EXPECT_GT(offBlue(before), 1.0f) << "the red vehicle behind";
    EXPECT_LT(offBlue(young), 0.15f) << "a new particle shows its full colour at its middle";
    EXPECT_GT(offBlue(edge), 0.6f);
    EXPECT_GT(offBlue(old), 0.8f) << "at nine tenths of its life it has nearly faded";
    world->step(2, 0.1f);
    EXPECT_TRUE(sparks->particles().empty());
    EXPECT_EQ(pixel(renderer->capture(*world), kWidth / 2, kHeight / 2), before);
}

TEST_F(EffectsTest, TrailsAreRibbonsThatFadeTowardsTheirOldEnd) {
    Object& o = scene->createObject("Streak");
    auto* trail = o.addComponent<TrailRenderer>();
    trail->time = 1;
    trail->width = 0.3f;
    trail->color = {0, 0, 1, 1};
    // Left to right across the view in one second.
    for (int i = 0; i <= 10; ++i) {
        o.transform().setLocalPosition(kInFront + Vec3{-2.0f + 0.4f * static_cast<float>(i), 0, 0});
        world->frame(0.1f);
    }
    ASSERT_GE(trail->points().size(), 9u);
    Bitmap img = renderer->capture(*world);
    float newer = offBlue(pixel(img, kWidth / 2 + 70, kHeight / 2));
    float older = offBlue(pixel(img, kWidth / 2 - 70, kHeight / 2));
    float above = offBlue(pixel(img, kWidth / 2 + 70, kHeight / 2 - 20));
    EXPECT_LT(newer, 0.5f) << "near the object the ribbon is nearly its colour";
    EXPECT_GT(older, newer + 0.5f) << "its old end has faded";
    EXPECT_GT(above, 1.0f) << "a ribbon 0.3 m wide is not drawn 20 pixels off its line";
}
