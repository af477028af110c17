/*
 * Gives each rendering test its own device, world and renderer, set up before the test body and
 * taken down after it. Tests fill the scene through meshObject and buildFixture, capture a frame
 * and read its colours with pixel. SetUp leaves the scene empty, so a test that does not call
 * buildFixture has no camera, light or sky until it makes them.
 */
#pragma once
// An offscreen device, a World with the renderer, and the fixture scene built in code: a
// grass ground, a red box "vehicle" in the middle, a camera behind it, a sun and the day sky.

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLook.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace furrow::test {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 240;

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DisplayOptions options;
        options.mode = DisplayMode::Offscreen;
        options.width = kWidth;
        options.height = kHeight;
        std::string error;
        device = GraphicsDevice::create(options, error);
        if (!device) {
            // Skipping here leaves world, renderer and scene unset; the test body does not run,
            // and TearDown only resets empty pointers.
            GTEST_SKIP() << "no OpenGL ES 3 context can be made here: " << error;
        }
        world = std::make_unique<World>();
        world->log().setEcho(false);
        renderer = &installRenderer(*world, device.get());
        ASSERT_TRUE(renderer->ready()) << renderer->problem();
        scene = &world->startEmptyScene("fixture");
    }
    void TearDown() override {
        world.reset(); // before the device: the renderer's GL objects go with the context
        device.reset();
    }

    Object& meshObject(const std::string& name, const std::string& mesh, const std::string& material,
                       Vec3 position, Vec3 scale = Vec3::one(), Object* parent = nullptr) {
        Object& o = scene->createObject(name, parent);
        o.transform().setLocalPosition(position);
        o.transform().setLocalScale(scale);
        auto* r = o.addComponent<MeshRenderer>();
        r->mesh.name = mesh;
        r->setSharedMaterial(material);
        return o;
    }

    void buildFixture() {
        Object& ground = meshObject("Ground", "plane", "grass", {0, 0, 0}, {200, 1, 200});
        ground.getComponent<MeshRenderer>()->ownMaterial().textureScale = {50, 50};
        Object& vehicle = scene->createObject("Vehicle");
        // Half the body's height of 1.2, so a unit box stands on the ground.
        vehicle.transform().setLocalPosition({0, 0.6f, 0});
        meshObject("Body", "box", "red", {0, 0, 0}, {2, 1.2f, 3}, &vehicle);
        Object& cam = scene->createObject("Main Camera");
        cam.transform().setLocalPosition({0, 2, -8});
        // From z = -8 to this target, the middle of the view meets the body's front at z = -1.5,
        // about 0.78 up, which is why tests look for red in the middle pixel.
        cam.transform().lookAt({0, 0.5f, 0});
        cam.addComponent<Camera>();
        Object& sun = scene->createObject("Sun");
        sun.transform().setLocalEulerAngles({50, 30, 0});
        sun.addComponent<Light>();
        setSkyMaterial(*scene, "sky_day");
    }

    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<World> world;
    Renderer* renderer = nullptr;
    // Not owned; a test that starts another scene must point this at it before adding objects.
    Scene* scene = nullptr;
};

// Row 0 is the top of the picture, and channels run from 0 to 1.
inline Color pixel(const Bitmap& img, int x, int y) {
    return toColor(img.at(x, y));
}

} // namespace furrow::test
