// The look where a fault would show on screen: round tyres, worked ground darker than grass,
// fog that meets the sky at the horizon; and generated textures kept on disk.

#include "RenderFixture.h"
#include "engine/core/AssetCatalog.h"
#include "engine/render/GpuResources.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TexturePatterns.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <fstream>

using namespace furrow;
using namespace furrow::test;

namespace {

float luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

bool sameColour(Color a, Color b, float tolerance) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

float meanLuminance(const Bitmap& img, int x0, int y0, int w, int h) {
    float sum = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            sum += luminance(pixel(img, x, y));
        }
    }
    return sum / static_cast<float>(w * h);
}

} // namespace

TEST_F(RenderTest, ATyreSeenAlongItsAxisIsRoundWithAHoleForTheRim) {
    Object& cam = scene->createObject("Main Camera");
    cam.transform().setLocalPosition({0, 0, -6});
    cam.addComponent<Camera>()->clearColor = {0, 0, 1, 1};
    Object& sun = scene->createObject("Sun");
    sun.transform().setLocalEulerAngles({20, 10, 0});
    sun.addComponent<Light>();
    Object& tyre = meshObject("Tyre", "tyre", "white", {0, 0, 0}, {3, 3, 3});
    tyre.transform().setLocalEulerAngles({0, 90, 0}); // its axis towards the camera
    Bitmap shot = renderer->capture(*world);

    auto background = [&](int x, int y) {
        Color c = pixel(shot, x, y);
        return c.b > 0.9f && c.r < 0.1f && c.g < 0.1f;
    };
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_TRUE(background(cx, cy)) << "the hole in the middle";
    // How far the tyre reaches from the centre along a direction, in pixels.
    auto reach = [&](float dx, float dy) {
        float last = 0;
        for (float t = 1; t < kHeight; t += 0.5f) {
            int x = cx + static_cast<int>(std::lround(dx * t)),
                y = cy + static_cast<int>(std::lround(dy * t));
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) {
                break;
            }
            if (!background(x, y)) {
                last = t;
            }
        }
        return last;
    };
    float across = reach(1, 0), up = reach(0, -1);
    float diagonal = reach(std::sqrt(0.5f), std::sqrt(0.5f));
    ASSERT_GT(across, 20) << "the tyre is on screen";
    EXPECT_NEAR(up / across, 1.0f, 0.06f);
    // A square outline would reach 1.41 times as far along the diagonal.
    EXPECT_NEAR(diagonal / across, 1.0f, 0.06f);
}

TEST_F(RenderTest, WorkedGroundIsDarkerThanGrassUnderTheSameLight) {
    buildFixture();
    scene->findPath("Vehicle")->setActive(false);
    Object& cam = *scene->findPath("Main Camera");
    cam.transform().setLocalPosition({0, 12, 0});
    cam.transform().setLocalEulerAngles({90, 0, 0});
    meshObject("Worked", "plane", "furrows", {4, 0.01f, 0}, {8, 1, 30});
    meshObject("Grass", "plane", "grass", {-4, 0.01f, 0}, {8, 1, 30});
    Bitmap shot = renderer->capture(*world);
    // Looking straight down: the left of the picture is the worked strip (x is mirrored by the
    // camera turned to look down from above, so compare both halves and check they differ).
    float left = meanLuminance(shot, 20, 40, 100, 160);
    float right = meanLuminance(shot, kWidth - 120, 40, 100, 160);
    float worked = std::min(left, right), grass = std::max(left, right);
    EXPECT_LT(worked, grass * 0.85f);
    Color workedColour = pixel(shot, left < right ? 70 : kWidth - 70, 120);
    EXPECT_GT(workedColour.r, workedColour.g) << "the darker half is the brown furrows";
}

TEST_F(RenderTest, FogMeetsTheSkyInOneColourAtTheHorizon) {
    buildFixture();
    scene->findPath("Vehicle")->setActive(false);
    Object& ground = *scene->findPath("Ground");
    ground.transform().setLocalScale({4000, 1, 4000});
    scene->settings()["fog"] = {{"start", 10}, {"end", 100}};
    Object& cam = *scene->findPath("Main Camera");
    cam.transform().setLocalPosition({0, 2, 0});
    cam.transform().setLocalEulerAngles({0, 0, 0});
    Bitmap shot = renderer->capture(*world);
    // Rows just under and just over the horizon (the middle row, looking level).
    Color ground1 = pixel(shot, kWidth / 2, kHeight / 2 + 2);
    Color sky1 = pixel(shot, kWidth / 2, kHeight / 2 - 2);
    EXPECT_TRUE(sameColour(ground1, sky1, 0.04f))
        << "ground " << ground1.r << "," << ground1.g << "," << ground1.b << " sky " << sky1.r << ","
        << sky1.g << "," << sky1.b;
    // Nearer ground is still grass, not fog.
    Color near = pixel(shot, kWidth / 2, kHeight - 5);
    EXPECT_GT(near.g, near.b);
}

// The first frame draws every surface with the full variant of its family, which must look
// exactly like each surface's own: matte, glossy, mottled ground and an unlit marker.
TEST_F(RenderTest, TheFirstFrameLooksTheSameWithoutEachSurfacesOwnProgram) {
    buildFixture();
    meshObject("Tyre", "box", "tyre", {-2.5f, 0.5f, 0});
    meshObject("Marker", "box", "marker", {2.5f, 0.5f, 0});
    Bitmap first = renderer->capture(*world);
    EXPECT_EQ(renderer->lastFrameStats().programsBuilt, 1) << "only the unlit family's full variant";
    renderer->capture(*world);
    EXPECT_EQ(renderer->lastFrameStats().programsBuilt, 4) << "lit, mottled, glossy and unlit";
    Bitmap later = renderer->capture(*world);
    EXPECT_EQ(renderer->lastFrameStats().programsBuilt, 0);
    ASSERT_EQ(first.pixels.size(), later.pixels.size());
    int differing = 0;
    for (std::size_t i = 0; i < first.pixels.size(); ++i) {
        differing += first.pixels[i] != later.pixels[i];
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(RenderTest, SeveralSamplesSmoothASlantedEdgeAndOneLeavesItHard) {
    Object& cam = scene->createObject("Main Camera");
    cam.transform().setLocalPosition({0, 0, -6});
    cam.addComponent<Camera>()->clearColor = {0, 0, 0, 1};
    Material white;
    white.shader = MaterialShader::Unlit;
    renderer->assets().defineMaterial("flat_white", white);
    meshObject("Card", "box", "flat_white", {0, 0, 0}, {2, 2, 0.1f})
        .transform()
        .setLocalEulerAngles({0, 0, 17});
    // Pixels neither background nor card: the card's edges blended with what lies behind.
    auto blended = [&](int samples) {
        device->setOffscreenSamples(samples);
        Bitmap shot = renderer->capture(*world);
        int n = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                float l = luminance(pixel(shot, x, y));
                n += l > 0.1f && l < 0.9f;
            }
        }
        return n;
    };
    EXPECT_EQ(blended(1), 0);
    const int smooth = blended(4);
    if (device->offscreenSamples() < 2) {
        GTEST_SKIP() << "this GPU draws offscreen frames with one sample only";
    }
    EXPECT_GT(smooth, 100) << "a card about 100 pixels across has four slanted edges";
}

TEST_F(RenderTest, ARoadAtALowAngleKeepsItsDetailWithAnisotropicFiltering) {
    Object& cam = scene->createObject("Main Camera");
    cam.transform().setLocalPosition({0, 1.2f, 0});
    cam.transform().lookAt({0, 0, 30});
    cam.addComponent<Camera>()->clearColor = {0, 0, 0, 1};
    Object& road = meshObject("Road", "plane", "dirt_road", {0, 0, 60}, {6, 1, 120});
    road.getComponent<MeshRenderer>()->ownMaterial().textureScale = {1, 24};
    road.getComponent<MeshRenderer>()->ownMaterial().shader = MaterialShader::Unlit;
    // How much the road's far stretch varies across its width: its ruts and grass strip, or a smear.
    auto detail = [&](float anisotropy) {
        renderer->setAnisotropy(anisotropy);
        Bitmap shot = renderer->capture(*world);
        const int y = kHeight / 2 + 6; // a few rows under the horizon: tens of metres ahead
        float lo = 1, hi = 0;
        for (int x = kWidth / 2 - 12; x <= kWidth / 2 + 12; ++x) {
            float l = luminance(pixel(shot, x, y));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
        return hi - lo;
    };
    if (GpuResources::mostAnisotropy() < 4) {
        GTEST_SKIP() << "this GPU has no 4x anisotropic filtering";
    }
    const float smeared = detail(1);
    const float sharp = detail(4);
    EXPECT_GT(sharp, smeared * 1.3f) << "plain " << smeared << ", filtered " << sharp;
}

TEST(TextureCache, GeneratedTexturesAreKeptOnDiskAndADamagedCopyIsMadeAgain) {
    testsupport::TempDir dir("furrow-textures");
    AssetCatalog catalog;
    Bitmap made;
    {
        RenderAssets assets(catalog);
        assets.setTextureCache(TextureCache(dir.path()));
        const TextureData* grass = assets.texture("grass");
        ASSERT_NE(grass, nullptr);
        made = grass->image;
    }
    auto file = dir.path() / ("grass-v" + std::to_string(kTexturePatternsVersion) + ".png");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(
        std::filesystem::exists(dir.path() / ("soil-v" + std::to_string(kTexturePatternsVersion) + ".png")))
        << "only what was asked for is made";

    TextureCache cache(dir.path());
    EXPECT_EQ(cache.load("grass", kTexturePatternsVersion).pixels, made.pixels);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a png";
    EXPECT_TRUE(cache.load("grass", kTexturePatternsVersion).empty());
    RenderAssets again(catalog);
    again.setTextureCache(cache);
    EXPECT_EQ(again.texture("grass")->image.pixels, made.pixels);
    EXPECT_EQ(cache.load("grass", kTexturePatternsVersion).pixels, made.pixels) << "written again";
}

TEST(TextureCache, TexturesMadeAheadOnWorkersAreTheOnesMadeInPlace) {
    testsupport::TempDir dir("furrow-textures-ahead");
    AssetCatalog catalog;
    RenderAssets inPlace(catalog);
    RenderAssets ahead(catalog);
    ahead.setTextureCache(TextureCache(dir.path()));
    ahead.prepareTextures({"grass", "furrows", "grass", "no such texture", "", "soil"});
    ahead.defineTexture("furrows", Bitmap(4, 4, {1, 2, 3, 255}));
    EXPECT_EQ(ahead.texture("grass")->image.pixels, inPlace.texture("grass")->image.pixels);
    EXPECT_EQ(TextureCache(dir.path()).load("grass", kTexturePatternsVersion).pixels,
              inPlace.texture("grass")->image.pixels)
        << "kept on disk as well";
    EXPECT_EQ(ahead.texture("furrows")->image.width, 4) << "a texture defined since wins";
    EXPECT_EQ(ahead.texture("no such texture"), nullptr);
    // "soil" is never asked for: the assets go while it may still be being made.
}

// Linked programs are kept in the data folder's cache and read back instead of compiled; a copy
// that fails its check is compiled again and written over.
TEST_F(RenderTest, LinkedProgramsAreKeptAndADamagedCopyIsCompiledAgain) {
    testsupport::TempDir dir("furrow-programs");
    ShaderProgram::setBinaryCache(DiskCache(dir.path()));
    const char* vertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }\n";
    const char* fragment = "#version 300 es\nprecision mediump float;\nuniform vec4 uColour;\nout vec4 c;\n"
                           "void main() { c = uColour; }\n";
    auto build = [&] {
        auto p = std::make_unique<ShaderProgram>();
        std::string error;
        EXPECT_TRUE(p->build("test", vertex, fragment, error)) << error;
        EXPECT_GE(p->uniform("uColour"), 0);
        return p;
    };
    EXPECT_FALSE(build()->fromCache());
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(build()->fromCache());
    for (auto damage : {std::string("cut"), std::string("byte")}) {
        SCOPED_TRACE(damage);
        std::string bytes;
        {
            std::ifstream in(files[0], std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        if (damage == "cut") {
            bytes.resize(bytes.size() / 2);
        } else {
            bytes[bytes.size() - 9] ^= 0x5a;
        }
        std::ofstream(files[0], std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_FALSE(build()->fromCache());
        EXPECT_TRUE(build()->fromCache()) << "written over";
    }
    ShaderProgram::setBinaryCache(DiskCache());
    EXPECT_FALSE(build()->fromCache());
}
