/*
 * Loads component fields from JSON values, as scene data would give them, and checks what arrives
 * in the component or which error is reported. Each test gets a fresh world whose renderer is
 * installed without a device, so mesh, material and texture names resolve with no graphics
 * context. Loads go through a FieldLoader bound to that world, which gathers errors in a list that
 * the tests inspect and clear between cases.
 */
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"

#include "support/FieldLoader.h"

#include <gtest/gtest.h>

using namespace furrow;

namespace {

using Fields = testsupport::FieldLoader;

class ComponentFields : public ::testing::Test {
  protected:
    void SetUp() override {
        world.log().setEcho(false);
        // The null device makes this a headless renderer, which still supplies the built-in asset
        // names that the field loads look up.
        installRenderer(world, nullptr);
        scene = &world.startEmptyScene("fields");
    }
    World world;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(ComponentFields, MeshRendererTakesANamedOrInlineMaterial) {
    auto* r = scene->createObject("Piece").addComponent<MeshRenderer>();
    Fields f(world);
    f.load(*r, "mesh", "grid_furrows");
    f.load(*r, "material", "soil");
    EXPECT_EQ(r->mesh.name, "grid_furrows");
    EXPECT_EQ(r->material.name.name, "soil");
    EXPECT_FALSE(r->material.own);

    f.load(*r, "material", nlohmann::json::parse(R"({"color": "#ff0000", "texture": "furrows",
                                                   "textureScale": [10, 10], "textureOffset": [0.5, 0]})"));
    // A named material leaves own empty; an inline object fills it. This has to stop the test on
    // failure, since the lines after it dereference own.
    ASSERT_TRUE(r->material.own);
    EXPECT_EQ(r->material.own->mainTexture.name, "furrows");
    EXPECT_FLOAT_EQ(r->material.own->textureScale.y, 10);
    EXPECT_FLOAT_EQ(r->material.own->color.g, 0);
    EXPECT_TRUE(f.errors.empty());
    // Written back the way it was read.
    auto saved = r->type().findField("material")->save(*r);
    EXPECT_EQ(saved["texture"], "furrows");
    // Nothing above loads castShadows, so this pins its default.
    EXPECT_FALSE(r->castShadows);
}

TEST_F(ComponentFields, BadMaterialValuesAreReportedAndKeepWhatWasThere) {
    auto* r = scene->createObject("Piece").addComponent<MeshRenderer>();
    Fields f(world);
    f.load(*r, "material", "soil");
    struct Case {
        nlohmann::json value;
        std::string error;
    } cases[] = {
        {"bricks", "unknown material 'bricks'"},
        {42, "expected a material name or a material object"},
        {nlohmann::json::parse(R"({"textureScale": "big"})"), "textureScale: "},
        {nlohmann::json::parse(R"({"texture": "bricks"})"), "texture: unknown texture 'bricks'"},
    };
    for (const auto& c : cases) {
        // Cleared before each load, so the count of 1 below means that this value alone gave
        // exactly one error. The text is searched for, not compared whole, as for textureScale
        // just the key prefix is fixed.
        f.errors.clear();
        f.load(*r, "material", c.value);
        ASSERT_EQ(f.errors.size(), 1u) << c.value.dump();
        EXPECT_NE(f.errors[0].find(c.error), std::string::npos) << f.errors[0];
    }
    f.errors.clear();
    f.load(*r, "mesh", "teapot");
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_EQ(f.errors[0], "unknown mesh 'teapot'");
}

TEST_F(ComponentFields, CameraAndLightFieldsAreRegistered) {
    Object& o = scene->createObject("Rig");
    auto* cam = o.addComponent<Camera>();
    auto* light = o.addComponent<Light>();
    Fields f(world);
    f.load(*cam, "fieldOfView", 45);
    f.load(*cam, "farClip", 250);
    f.load(*cam, "clearColor", "#102030");
    f.load(*light, "intensity", 1.5);
    f.load(*light, "color", {1, 0.5, 0.25});
    EXPECT_TRUE(f.errors.empty());
    EXPECT_FLOAT_EQ(cam->fieldOfView, 45);
    EXPECT_FLOAT_EQ(cam->farClip, 250);
    // The last hex pair is blue: 0x30 is 48, and 48 / 255 is about 0.188. The light's colour below
    // comes from an array of numbers instead, taken as they are without dividing by 255.
    EXPECT_NEAR(cam->clearColor.b, 0x30 / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(light->intensity, 1.5f);
    EXPECT_FLOAT_EQ(light->color.b, 0.25f);
}

TEST_F(ComponentFields, HeadlessRendererRunsFramesAndRefusesScreenshots) {
    Renderer* r = world.find<Renderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->ready());
    scene->createObject("Box").addComponent<MeshRenderer>()->mesh.name = "box";
    // Three frames must pass with a mesh in the scene and no device to draw it; a screenshot,
    // which needs real pixels, fails with a message instead.
    world.step(3, 1.0f / 60);
    std::string error;
    EXPECT_FALSE(r->screenshot(world, "/tmp/never.png", error));
    EXPECT_NE(error.find("no graphics device"), std::string::npos) << error;
    EXPECT_TRUE(world.assets().has("mesh", "wheel"));
}
