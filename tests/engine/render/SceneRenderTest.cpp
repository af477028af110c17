/*
 * Renders small scenes and judges them by the colour of chosen pixels, with wide margins instead
 * of reference pictures. Many tests capture a scene, change one thing, such as a setting, a
 * component or the camera pose, and capture again, so that the change alone explains the
 * difference. Others read the log, the frame statistics or the frame size. The window test makes
 * its own device and world, since RenderTest asks for an offscreen device.
 */
#include "RenderFixture.h"

#include "PatternScore.h"
#include "engine/render/Png.h"

#include <SDL2/SDL.h> // the test program does not get SDL's include path

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace furrow;
using namespace furrow::test;

namespace {

// Returns no bytes when the file cannot be opened.
std::vector<std::uint8_t> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path tempPng(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string(name) + "_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ".png");
}

} // namespace

TEST_F(RenderTest, FixtureSceneShowsSkyGroundAndVehicle) {
    buildFixture();
    world->frame(1.0f / 60);
    auto path = tempPng("fixture");
    std::string error;
    ASSERT_TRUE(renderer->screenshot(*world, path.string(), error)) << error;

    // Checked from the file, as an outside test would.
    Bitmap shot = decodePng(readFile(path), error);
    // Removed before the assertions below, which would leave the test early and the file behind.
    std::filesystem::remove(path);
    ASSERT_FALSE(shot.empty()) << error;
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);

    Color sky = pixel(shot, kWidth / 2, 4);
    EXPECT_GT(sky.b, sky.r + 0.2f) << "day sky is blue at the top";
    EXPECT_GT(sky.b, sky.g);
    Color ground = pixel(shot, kWidth / 2, kHeight - 4);
    EXPECT_GT(ground.g, ground.r) << "grass below";
    EXPECT_GT(ground.g, ground.b);
    Color vehicle = pixel(shot, kWidth / 2, kHeight / 2);
    EXPECT_GT(vehicle.r, 0.5f) << "the red vehicle in the middle";
    // A ratio between channels, so it holds however strongly the box is lit.
    EXPECT_GT(vehicle.r, 3 * vehicle.g);
    EXPECT_GT(vehicle.r, 3 * vehicle.b);
    // Left and right of the vehicle at the same height is ground, not red.
    Color beside = pixel(shot, 10, kHeight / 2 + 20);
    EXPECT_LT(beside.r, beside.g);
}

TEST_F(RenderTest, SkyFollowsTheSceneSettingAtRunTime) {
    buildFixture();
    Color day = pixel(renderer->capture(*world), kWidth / 2, 4);
    // Only the setting changes between the captures; the next frame must pick it up without a new
    // scene.
    setSkyMaterial(*scene, "sky_sunset");
    Color sunset = pixel(renderer->capture(*world), kWidth / 2, 4);
    EXPECT_GT(day.b, day.r);
    EXPECT_GT(sunset.r, sunset.b) << "sunset glows warm";
    setSkyMaterial(*scene, "sky_overcast");
    Color overcast = pixel(renderer->capture(*world), kWidth / 2, 4);
    EXPECT_LT(std::abs(overcast.r - overcast.b), 0.15f) << "overcast is grey";
    EXPECT_EQ(skyMaterial(*scene), "sky_overcast");
}

TEST_F(RenderTest, NoSkyClearsToTheCameraColour) {
    buildFixture();
    scene->settings().erase("sky");
    world->findObject("Main Camera")->getComponent<Camera>()->clearColor = {1, 0, 1, 1};
    Color top = pixel(renderer->capture(*world), kWidth / 2, 2);
    // The clear colour reaches the picture without light or fog; 0.01 allows two steps of 1/255.
    EXPECT_NEAR(top.r, 1, 0.01);
    EXPECT_NEAR(top.g, 0, 0.01);
    EXPECT_NEAR(top.b, 1, 0.01);
}

TEST_F(RenderTest, BadSceneSettingsAreReportedAndTheFrameStillDraws) {
    buildFixture();
    // Three faults at once: end lies before start, 'colour' is not a known key (the fog test below
    // uses 'color'), and the sky names a material that is not a sky.
    scene->settings()["fog"] = {{"start", 100}, {"end", 20}, {"colour", "#ffffff"}};
    scene->settings()["sky"] = "red";
    Bitmap shot = renderer->capture(*world);
    std::string log;
    for (const auto& l : world->log().recent()) {
        log += l + "\n";
    }
    EXPECT_NE(log.find("scene 'fixture' settings: fog: unknown key 'colour'"), std::string::npos) << log;
    EXPECT_NE(log.find("fog: end"), std::string::npos) << log;
    EXPECT_NE(log.find("material 'red' is not a sky material"), std::string::npos) << log;
    Color vehicle = pixel(shot, kWidth / 2, kHeight / 2);
    EXPECT_GT(vehicle.r, 3 * vehicle.g);
    // Said once, not every frame.
    renderer->capture(*world);
    // takeNew hands out the lines logged since it was last called, here since the start of the
    // test, so the frame after it is checked alone.
    EXPECT_TRUE(world->log().takeNew().size() >= 3);
    renderer->capture(*world);
    EXPECT_TRUE(world->log().takeNew().empty());
}

TEST_F(RenderTest, FogFadesDistantGroundToTheFogColour) {
    buildFixture();
    scene->settings()["fog"] = {{"color", "#ff00ff"}, {"start", 1}, {"end", 6}};
    Bitmap shot = renderer->capture(*world);
    // The ground far up the picture is many fog-ends away; the vehicle is not.
    Color farGround = pixel(shot, 10, kHeight / 2 - 10);
    // Magenta has no green and grass is mostly green, so a green near 0 shows that the fog covers
    // the ground fully.
    EXPECT_NEAR(farGround.r, 1, 0.05);
    EXPECT_NEAR(farGround.g, 0, 0.05);
    EXPECT_NEAR(farGround.b, 1, 0.05);
}

namespace {
// Holds the fixture camera's own place but turns the view 80 degrees up, so only the direction
// differs. The pose is filled in even when active is false: the returned value alone says whether
// it counts.
struct LookUp final : CameraPoseSource {
    bool active = true;
    bool cameraPose(World&, CameraPose& out) override {
        out.position = {0, 2, -8};
        out.rotation = Quat::euler({-80, 0, 0});
        return active;
    }
};
} // namespace

TEST_F(RenderTest, PoseSourceDrivesTheMainCamera) {
    buildFixture();
    LookUp source;
    renderer->setCameraPoseSource(&source);
    Color middle = pixel(renderer->capture(*world), kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.b, middle.r + 0.2f) << "looking up at the sky";
    source.active = false; // nothing to say: the Camera's own transform again
    middle = pixel(renderer->capture(*world), kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.r, 3 * middle.g);
    // The source is a local and the renderer outlives it, so the pointer must be cleared before
    // the test ends.
    renderer->setCameraPoseSource(nullptr);
}

TEST_F(RenderTest, InactiveAndDisabledRenderersAreNotDrawn) {
    buildFixture();
    Object* vehicle = world->findObject("Vehicle");
    vehicle->setActive(false);
    Color middle = pixel(renderer->capture(*world), kWidth / 2, kHeight / 2);
    EXPECT_LT(middle.r, middle.g) << "ground shows where the vehicle was";
    vehicle->setActive(true);
    // The vehicle is active again by now, so only the disabled component can keep the body from
    // showing.
    vehicle->findChild("Body")->getComponent<MeshRenderer>()->setEnabled(false);
    middle = pixel(renderer->capture(*world), kWidth / 2, kHeight / 2);
    EXPECT_LT(middle.r, middle.g);
}

TEST_F(RenderTest, TintMultipliesTheMaterialColourAndLeavesTheMaterialAlone) {
    buildFixture();
    auto* body = world->findObject("Vehicle")->findChild("Body")->getComponent<MeshRenderer>();
    const Color plain = pixel(renderer->capture(*world), kWidth / 2, kHeight / 2);
    body->tint = {0.4f, 1, 1, 1};
    const Color tinted = pixel(renderer->capture(*world), kWidth / 2, kHeight / 2);
    EXPECT_LT(tinted.r, plain.r - 0.1f) << "less red through a tint with less red";
    // Green is multiplied by 1 and must stay the same, within 0.02.
    EXPECT_NEAR(tinted.g, plain.g, 0.02f);
    EXPECT_FALSE(body->material.own) << "the named material is not copied or changed";
}

TEST_F(RenderTest, PersistentSceneObjectsAreDrawnToo) {
    buildFixture();
    // The blue box takes the same place and size, so the red one must be out of the way.
    world->findObject("Vehicle")->setActive(false);
    Object& kept = meshObject("Kept", "box", "blue", {0, 0.6f, 0}, {2, 1.2f, 3});
    world->keepAcrossScenes(kept);
    Color middle = pixel(renderer->capture(*world), kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.b, 2 * middle.r);
}

TEST_F(RenderTest, OverlayAddsItsDrawsAndShowsInTheCorner) {
    buildFixture();
    Bitmap plain = renderer->capture(*world);
    int before = renderer->lastFrameStats().drawCalls;
    renderer->toggleOverlay();
    Bitmap withOverlay = renderer->capture(*world);
    EXPECT_GT(renderer->lastFrameStats().drawCalls, before);
    int changed = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            // Nothing in the scene moves between the captures, so a pixel that differs comes from
            // the overlay. The corner has 120 x 40 = 4800 pixels, and more than 500 must change.
            changed += plain.at(x, y) == withOverlay.at(x, y) ? 0 : 1;
        }
    }
    EXPECT_GT(changed, 500);
}

TEST_F(RenderTest, NoCameraIsReportedAndNothingCrashes) {
    meshObject("Box", "box", "red", {0, 0, 5});
    Bitmap shot = renderer->capture(*world);
    // SetUp's scene has no camera, yet the frame must still come back at full size.
    EXPECT_EQ(shot.width, kWidth);
    auto lines = world->log().recent();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("no active Camera"), std::string::npos);
}

TEST_F(RenderTest, OffscreenFrameFollowsResize) {
    // The picture goes from 4:3 to 2:1, but the camera still aims at the vehicle, so its red stays
    // in the middle.
    device->resize(200, 100);
    buildFixture();
    Bitmap shot = renderer->capture(*world);
    EXPECT_EQ(shot.width, 200);
    EXPECT_EQ(shot.height, 100);
    Color vehicle = pixel(shot, 100, 50);
    EXPECT_GT(vehicle.r, 3 * vehicle.g);
}

TEST_F(RenderTest, F3TogglesTheOverlayThroughTheWindowEvents) {
    buildFixture();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F3;
    // SDL_PushEvent returns 1 when the event is queued, and it copies the event, so the same key
    // can be pushed again below.
    ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
    world->frame(1.0f / 60); // input phase pumps the events
    EXPECT_TRUE(renderer->overlayVisible());
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    world->frame(1.0f / 60);
    EXPECT_FALSE(renderer->overlayVisible());
}

// Only where there is a display (a desktop, or xvfb-run): a real window, drawn and shown.
TEST(WindowDevice, DrawsReadsBackAndPresents) {
    // The mode is left at its default, where SetUp asks for Offscreen.
    DisplayOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    std::string error;
    auto device = GraphicsDevice::create(options, error);
    if (!device) {
        GTEST_SKIP() << "no window can be opened here: " << error;
    }
    // create can also succeed without a display, giving a device that is offscreen.
    if (device->offscreen()) {
        GTEST_SKIP() << "no display here (video driver '" << device->videoDriver() << "')";
    }
    {
        // In a block of its own so that the world and its renderer go before the device, as in
        // TearDown.
        World world;
        world.log().setEcho(false);
        Renderer& renderer = installRenderer(world, device.get());
        Scene& scene = world.startEmptyScene("window");
        Object& cam = scene.createObject("Main Camera");
        cam.addComponent<Camera>()->clearColor = {0, 1, 0, 1};
        world.frame(1.0f / 60);
        Bitmap frame = renderer.capture(world);
        // Compared with the device's own size, as the window system may not give the one asked
        // for.
        ASSERT_EQ(frame.width, device->frameSize().width);
        Color c = pixel(frame, frame.width / 2, frame.height / 2);
        EXPECT_NEAR(c.g, 1, 0.01);
        EXPECT_NEAR(c.r, 0, 0.01);
        device->toggleFullscreen();
        EXPECT_TRUE(device->fullscreen());
        device->setFullscreen(false);
        world.frame(1.0f / 60);
    }
}

TEST_F(RenderTest, WorkedGroundShowsRowsOnScreenUnworkedDoesNot) {
    // Straight down at two plots side by side, sun low across the rows.
    meshObject("Unworked", "plane", "soil", {-2.5f, 0, 0}, {4.8f, 1, 12});
    // The plots reach from x = -4.9 to -0.1 and from 0.1 to 4.9, so the seam between them falls on
    // the middle of the picture.
    meshObject("Worked", "plane", "furrows", {2.5f, 0, 0}, {4.8f, 1, 12});
    for (const char* name : {"Unworked", "Worked"}) {
        world->findObject(name)->getComponent<MeshRenderer>()->ownMaterial().textureScale = {2, 5};
    }
    Object& cam = scene->createObject("Main Camera");
    cam.transform().setLocalPosition({0, 6, 0});
    cam.transform().setLocalEulerAngles({90, 0, 0});
    cam.addComponent<Camera>();
    // Turned 90 degrees about y, the light travels along +x, across rows that run along z.
    scene->createObject("Sun").addComponent<Light>()->transform().setLocalEulerAngles({60, 90, 0});
    Bitmap shot = renderer->capture(*world);
    // World -x is screen left for a camera looking down with +z up the screen.
    int w = kWidth / 2 - 40, h = kHeight - 40;
    // Each rectangle is 120 x 200 pixels, columns 20 to 139 and 180 to 299, which keeps 20 pixels
    // clear of the seam and the picture's edges. A score near 1 means no direction; the limits of
    // 4 and 10 leave a gap, so a weak pattern fails one of them.
    float unworked = stripeScore(shot, 20, 20, w, h);
    float worked = stripeScore(shot, kWidth / 2 + 20, 20, w, h);
    EXPECT_LT(unworked, 4.0f);
    EXPECT_GT(worked, 10.0f);
}

// A roof high over the ground, the sun straight above: the ground under it is darker than the
// ground beside it once the roof casts shadows, and the same when it does not.
TEST_F(RenderTest, ShadowCastersDarkenTheGroundUnderThemOthersDoNot) {
    meshObject("Ground", "plane", "grass", {0, 0, 0}, {200, 1, 200});
    // With the sun straight above, the shadow covers x from -2 to 2 and z from 2 to 6. Seen from
    // the camera, the roof hides the ground beyond about z = 4.5, so the shadow shows in the strip
    // before that.
    Object& roof = meshObject("Roof", "box", "red", {0, 3, 4}, {4, 0.2f, 4});
    Object& cam = scene->createObject("Main Camera");
    cam.transform().setLocalPosition({0, 12, -6});
    cam.transform().lookAt({0, 0, 4});
    cam.addComponent<Camera>();
    Object& sun = scene->createObject("Sun");
    sun.transform().setLocalEulerAngles({90, 0, 0}); // shining straight down
    sun.addComponent<Light>();
    setSkyMaterial(*scene, "sky_day");

    auto shotWith = [&](bool casts) {
        roof.getComponent<MeshRenderer>()->castShadows = casts;
        world->frame(1.0f / 60);
        return renderer->capture(*world);
    };
    Bitmap lit = shotWith(false);
    Bitmap shaded = shotWith(true);
    ASSERT_FALSE(shaded.empty());
    // Find the darkest ground pixel between the two shots: where the shadow falls.
    float darkest = 1;
    int changed = 0;
    for (int y = kHeight / 2; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Color a = pixel(lit, x, y), b = pixel(shaded, x, y);
            // A pixel counts when its green drops by more than 0.1: from 0.5 to 0.3 counts, with a
            // ratio of 0.6, and from 0.5 to 0.45 does not. If none counts, darkest stays 1 and the
            // last check fails as well.
            if (b.g < a.g - 0.1f) {
                ++changed;
                darkest = std::min(darkest, b.g / std::max(a.g, 1e-3f));
            }
        }
    }
    EXPECT_GT(changed, 200) << "the roof's shadow covers a patch of ground";
    EXPECT_LT(darkest, 0.8f);
}
