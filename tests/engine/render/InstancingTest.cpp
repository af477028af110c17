/*
 * Draws scenes of known content and reads the renderer's frame statistics to check which meshes
 * share a draw call. The number of pieces, their colour and the strength of their gloss must not
 * add calls; a texture of its own, or gloss beside no gloss, must. frameWith builds a fresh scene
 * for each count, so two results differ only by their pieces. The fixture's own objects cost calls
 * too, so draw calls are compared between frames and not with fixed numbers.
 */
#include "RenderFixture.h"

#include <algorithm>

using namespace furrow;
using namespace furrow::test;

namespace {

class InstancingTest : public RenderTest {
  protected:
    // Field pieces in rows ahead of the vehicle, all the same mesh and material.
    void addPieces(int count) {
        Object& field = scene->createObject("Field");
        for (int i = 0; i < count; ++i) {
            // Thirty pieces to a row, half a unit apart, which leaves 0.05 between boxes 0.45
            // wide. Piece 31 is column 1 of row 1, at x = -7.0 and z = 4.5; 600 pieces fill 20
            // rows, up to z = 13.5.
            float x = static_cast<float>(i % 30) * 0.5f - 7.5f;
            float z = 4.0f + static_cast<float>(i / 30) * 0.5f;
            meshObject("Piece", "box", "soil", {x, 0.05f, z}, {0.45f, 0.1f, 0.45f}, &field);
        }
    }
    RenderStats frameWith(int pieces) {
        world->startEmptyScene("fixture");
        // The old scene is replaced, so this must point at the new one before buildFixture and
        // addPieces create objects through it.
        scene = &world->activeScene();
        buildFixture();
        addPieces(pieces);
        // The second frame: the first also uploads meshes and textures, which binds.
        renderer->capture(*world);
        renderer->capture(*world);
        return renderer->lastFrameStats();
    }
};

} // namespace

TEST_F(InstancingTest, DrawCallsDoNotGrowWithThePieces) {
    RenderStats few = frameWith(10);
    RenderStats many = frameWith(600);
    EXPECT_EQ(few.drawCalls, many.drawCalls);
    EXPECT_EQ(few.stateChanges, many.stateChanges);
    // Drawn and culled together count every mesh once, so the fixture's own cancel out and 600 -
    // 10 = 590 pieces remain.
    EXPECT_EQ(many.instances + many.culled - (few.instances + few.culled), 590);
    EXPECT_GT(many.instances, few.instances + 400) << "most pieces are in view";
}

TEST_F(InstancingTest, WithoutInstancingEveryPieceCostsACall) {
    // The switch stays with the renderer through the scene changes in frameWith, so it must be set
    // back before the batched frame.
    renderer->setInstancing(false);
    RenderStats few = frameWith(10);
    RenderStats many = frameWith(600);
    EXPECT_EQ(many.drawCalls - few.drawCalls, many.instances - few.instances);
    renderer->setInstancing(true);
    RenderStats batched = frameWith(600);
    EXPECT_LT(batched.drawCalls + 500, many.drawCalls);
}

TEST_F(InstancingTest, ColoursPerInstanceShareOneBatch) {
    buildFixture();
    world->findObject("Vehicle")->setActive(false);
    Object& left = meshObject("Left", "box", "white", {-1.5f, 0.6f, 0}, {1.5f, 1.2f, 1.5f});
    Object& right = meshObject("Right", "box", "white", {1.5f, 0.6f, 0}, {1.5f, 1.2f, 1.5f});
    renderer->capture(*world);
    int sameMaterial = renderer->lastFrameStats().drawCalls;
    left.getComponent<MeshRenderer>()->ownMaterial().color = {0.1f, 0.2f, 0.9f, 1};
    right.getComponent<MeshRenderer>()->ownMaterial().color = {0.9f, 0.8f, 0.1f, 1};
    Bitmap shot = renderer->capture(*world);
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, sameMaterial);
    // Left of centre on screen is world -x for a camera looking +z.
    Color l = pixel(shot, kWidth / 2 - 40, kHeight / 2);
    Color r = pixel(shot, kWidth / 2 + 40, kHeight / 2);
    EXPECT_GT(l.b, l.r + 0.3f);
    EXPECT_GT(r.r, r.b + 0.3f);
}

TEST_F(InstancingTest, GlossStrengthsShareABatchAndOnlyGlossySurfacesShine) {
    buildFixture();
    world->findObject("Vehicle")->setActive(false);
    // Side by side, the sun low behind the camera: a highlight shows on the glossy one.
    scene->findPath("Sun")->transform().setLocalEulerAngles({10, 0, 0});
    auto ball = [&](const char* name, float x, float gloss) {
        Object& o = meshObject(name, "sphere", "grey", {x, 1.2f, 0}, {1.6f, 1.6f, 1.6f});
        o.getComponent<MeshRenderer>()->ownMaterial().surface.gloss = gloss;
        return o.getComponent<MeshRenderer>();
    };
    MeshRenderer* matte = ball("Matte", -1.5f, 0);
    MeshRenderer* glossy = ball("Glossy", 1.5f, 0.9f);
    Bitmap shot = renderer->capture(*world);
    const int twoVariants = renderer->lastFrameStats().drawCalls;
    // Highest value of the weakest channel in the half of the picture starting at x0. A highlight
    // is bright in all three channels, while a blue such as 0.2, 0.4, 0.9 scores only 0.2.
    auto brightest = [&](int x0) {
        float best = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = x0; x < x0 + kWidth / 2; ++x) {
                Color c = pixel(shot, x, y);
                best = std::max(best, std::min({c.r, c.g, c.b}));
            }
        }
        return best;
    };
    // Left of centre on screen is world -x for a camera looking +z.
    EXPECT_GT(brightest(kWidth / 2), brightest(0) + 0.15f) << "the highlight";
    // Now both balls have some gloss, 0.3 and 0.9, so the separate matte call goes away. Further
    // down both are at 0 and the glossy call goes instead.
    matte->ownMaterial().surface.gloss = 0.3f;
    shot = renderer->capture(*world);
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, twoVariants - 1) << "two strengths of gloss, one batch";
    glossy->ownMaterial().surface.gloss = 0;
    matte->ownMaterial().surface.gloss = 0;
    renderer->capture(*world);
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, twoVariants - 1);
}

TEST_F(InstancingTest, OwnMaterialChangesOnlyThatRenderer) {
    buildFixture();
    Object& a = meshObject("A", "box", "soil", {-1.5f, 0.6f, 0});
    Object& b = meshObject("B", "box", "soil", {1.5f, 0.6f, 0});
    a.getComponent<MeshRenderer>()->ownMaterial().mainTexture.name = "furrows";
    // ownMaterial gave A a copy, so neither B nor the named material may see the new texture.
    EXPECT_EQ(b.getComponent<MeshRenderer>()->resolveMaterial(renderer->assets()).mainTexture.name, "soil");
    EXPECT_EQ(renderer->assets().material("soil")->mainTexture.name, "soil");
    renderer->capture(*world);
    int split = renderer->lastFrameStats().drawCalls;
    // Back on the named material, A joins B's batch again, one call fewer.
    a.getComponent<MeshRenderer>()->setSharedMaterial("soil");
    renderer->capture(*world);
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, split - 1)
        << "a texture of its own is a batch of its own";
}

TEST_F(InstancingTest, PiecesOutOfViewAreCulled) {
    buildFixture();
    for (int i = 0; i < 20; ++i) {
        meshObject("Behind", "box", "soil", {static_cast<float>(i), 0.5f, -30});
    }
    renderer->capture(*world);
    // The camera stands at z = -8 looking along +z, so boxes at z = -30 are behind it. Exactly 20
    // also means that nothing of the fixture is culled.
    EXPECT_EQ(renderer->lastFrameStats().culled, 20);
}
