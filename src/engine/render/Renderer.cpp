/*
 * Draws a frame of the world: shadows, sky, meshes, world-space passes, then screen passes and the
 * debug overlay. The constructor builds all GPU parts and stores them in gpu_ only when every
 * required one succeeded, so a null gpu_ means nothing can be drawn and the drawing methods return
 * early. render() draws and, if asked to, presents; capture() and screenshot() draw a frame of
 * their own and read it back. Every pass goes through one shared GlState, which also gathers the
 * frame's statistics.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/BatchPass.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/Frustum.h"
#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuResources.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPass.h"
#include "engine/render/Png.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderPass.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkyPass.h"
#include "engine/render/VertexBatch.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>

namespace furrow {

namespace {
// Ambient light when neither the scene's settings nor a sky material give one.
const Color kNoSkyAmbient{0.40f, 0.42f, 0.46f, 1};

// A steady clock does not jump when the system time is set, so frame times cannot come out
// negative.
double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
Color scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
} // namespace

// Everything that needs a working graphics context, held together so that it exists whole or not
// at all.
struct Renderer::Gpu {
    GlState state;
    MeshPass mesh;
    ShadowMap shadows;
    bool shadowsReady = false;
    SkyPass sky;
    BatchPass batch;
    std::unique_ptr<GpuResources> resources;
    VertexBatch world3D, screen2D;
    DebugOverlay overlay;
};

Renderer::Renderer(World& world, RenderAssets& assets, GraphicsDevice* device)
    : world_(world), assets_(assets), device_(device) {
    // Registered before the device check, so a headless world has this system too; its input and
    // render calls then do nothing.
    world_.addSystem(*this, kSystemOrder);
    if (!device_) {
        problem_ = "no graphics device";
        return;
    }
    auto gpu = std::make_unique<Gpu>();
    std::string error;
    // Without shadows the game still looks right, so a driver that cannot make the map goes on.
    std::string shadowError;
    gpu->shadowsReady = gpu->shadows.init(shadowError);
    if (!gpu->shadowsReady) {
        world_.log().line("render: no shadows: " + shadowError);
    }
    if (!gpu->mesh.init(error) || !gpu->sky.init(error) || !gpu->batch.init(error)) {
        problem_ = "shaders did not build: " + error;
        world_.log().line("render: " + problem_);
        return;
    }
    // Has to follow mesh.init(), since it takes that pass's instance buffer.
    gpu->resources = std::make_unique<GpuResources>(assets_, gpu->state, gpu->mesh.instanceBuffer());
    // Meshes wind clockwise seen from outside; blending is plain alpha everywhere.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gpu->state.reset();
    gpu_ = std::move(gpu);
    // The listener captures this, so the destructor must remove it before the object goes. Key
    // repeats are skipped, or holding F3 would make the overlay flicker.
    listener_ = device_->addEventListener([this](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F3) {
            toggleOverlay();
        }
    });
}

Renderer::~Renderer() {
    world_.removeSystem(*this);
    if (device_ && listener_) {
        device_->removeEventListener(listener_);
    }
}

// Passes are held as plain pointers and called every frame, so one must be removed before it is
// destroyed.
void Renderer::removePass(RenderPass3D& pass) {
    std::erase(passes3D_, &pass);
}
void Renderer::removePass(RenderPass2D& pass) {
    std::erase(passes2D_, &pass);
}

void Renderer::input(World&) {
    // Tests the device rather than gpu_, so events are still pumped when the shaders did not
    // build.
    if (device_ && pumpEvents_) {
        device_->pumpEvents();
    }
}

void Renderer::render(World& world) {
    if (!gpu_) {
        return;
    }
    drawFrame(world);
    if (presentEachFrame_) {
        present();
    }
}

void Renderer::present() {
    if (!device_) {
        return;
    }
    device_->present();
    if (!presented_) {
        // How long start-up took is read from this line (the start-up benchmark waits for it).
        presented_ = true;
        world_.log().line("render: first frame presented");
    }
}

void Renderer::reportOnce(World& world, const std::string& message) {
    // The insert succeeds only for a message not seen before; otherwise a missing mesh would fill
    // the log at every frame.
    if (reported_.insert(message).second) {
        world.log().line("render: " + message);
    }
}

void Renderer::updateLook(World& world) {
    Scene& scene = world.activeScene();
    // The settings are compared as well as the address, which catches edits to the running scene
    // and a new scene placed where an old one was.
    if (&scene == lookScene_ && scene.settings() == lookSettings_) {
        return;
    }
    lookScene_ = &scene;
    lookSettings_ = scene.settings();
    // Faults are dropped here because sceneLookErrors() reads the same settings again and returns
    // them together with the sky checks.
    std::vector<std::string> ignored;
    look_ = readSceneLook(lookSettings_, ignored);
    for (const auto& e : sceneLookErrors(lookSettings_, assets_)) {
        reportOnce(world, "scene '" + scene.name() + "' settings: " + e);
    }
}

void Renderer::setAnisotropy(float anisotropy) {
    if (gpu_) {
        gpu_->resources->setAnisotropy(anisotropy);
    }
}

void Renderer::drawFrame(World& world) {
    if (!gpu_) {
        return;
    }
    double start = nowSeconds();
    // A negative start means no frame has been drawn yet. The time runs from start to start, so it
    // includes whatever happened between the two frames.
    if (lastFrameStart_ >= 0) {
        frameSeconds_ = static_cast<float>(start - lastFrameStart_);
    }
    lastFrameStart_ = start;

    Gpu& g = *gpu_;
    GlState& state = g.state;
    state.stats = {};
    PixelSize size = device_->frameSize();
    device_->bindFrameTarget();
    glViewport(0, 0, size.width, size.height);

    scene_.collect(world);
    if (&world.activeScene() != texturesScene_) {
        // A scene's first frame: its textures are made side by side while the sky is drawn.
        texturesScene_ = &world.activeScene();
        MeshPass::prepareTextures(scene_, assets_);
    }
    updateLook(world);
    const Material* skyMaterial = look_.sky.empty() ? nullptr : assets_.material(look_.sky);
    // A material of another kind is treated as no sky at all, so the fallbacks below apply.
    if (skyMaterial && skyMaterial->shader != MaterialShader::Sky) {
        skyMaterial = nullptr;
    }

    CameraLens lens = scene_.camera ? scene_.camera->lens() : CameraLens{};
    CameraPose pose;
    // A pose source goes first; the scene's camera is used only when there is none or it gives no
    // pose. The lens comes from the scene's camera either way.
    bool haveView = poseSource_ && poseSource_->cameraPose(world, pose);
    if (!haveView && scene_.camera) {
        pose.position = scene_.camera->transform().position();
        pose.rotation = scene_.camera->transform().rotation();
        haveView = true;
    }

    Color clear = lens.clearColor;
    // glClear leaves depth alone while depth writes are off, and the world-space batch of the
    // frame before turned them off.
    state.setDepthWrite(true);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (haveView) {
        // A height of 0 would otherwise divide by zero.
        float aspect = static_cast<float>(size.width) / static_cast<float>(std::max(1, size.height));
        float fov = std::clamp(pose.fieldOfView.value_or(lens.fieldOfView), 1.0f, 179.0f);
        float nearClip = std::max(lens.nearClip, 1e-3f);
        // Keeps the depth range from being empty or reversed: near 0.5 with far 0.2 becomes 0.5 to
        // 1.
        float farClip = std::max(lens.farClip, nearClip * 2);
        Mat4 viewProjection =
            Mat4::perspective(fov, aspect, nearClip, farClip) * Mat4::view(pose.position, pose.rotation);
        FrameView view{viewProjection,
                       pose.position,
                       pose.rotation * Vec3::right(),
                       pose.rotation * Vec3::up(),
                       pose.rotation * Vec3::forward(),
                       size};

        MeshLighting lighting;
        lighting.viewProjection = viewProjection;
        lighting.cameraPosition = pose.position;
        if (scene_.light) {
            // Negated, so it points from the scene towards the sun, and its y is positive while
            // the sun is up.
            lighting.sunDirection = -normalize(scene_.light->transform().forward());
            lighting.sunColor = scaled(scene_.light->color, scene_.light->intensity);
        }
        // The scene's own setting wins, then the sky's, then the constant; grade and fog colour
        // below fall back in the same way.
        Color ambient = look_.ambient.value_or(skyMaterial ? skyMaterial->sky.ambient : kNoSkyAmbient);
        lighting.ambient = scaled(ambient, look_.ambientIntensity);
        // Light bounced from below takes the ground's colour, weaker than the sky's.
        Color ground = skyMaterial ? skyMaterial->sky.ground : Color{0.45f, 0.45f, 0.42f, 1};
        // A ground channel of 0.5 gives 0.35 + 0.3 = 0.65 of the ambient, and a white ground gives
        // 0.95.
        lighting.groundAmbient = {lighting.ambient.r * (0.35f + 0.6f * ground.r),
                                  lighting.ambient.g * (0.35f + 0.6f * ground.g),
                                  lighting.ambient.b * (0.35f + 0.6f * ground.b), 1};
        lighting.grade = look_.grade.value_or(skyMaterial ? skyMaterial->sky.grade : ColorGrade{});
        lighting.fog = look_.fog.enabled;
        // Fading to the horizon colour lets distant meshes melt into the sky, or into the cleared
        // background when there is none.
        lighting.fogColor = look_.fog.color.value_or(skyMaterial ? skyMaterial->sky.horizon : clear);
        lighting.fogStart = look_.fog.start;
        lighting.fogEnd = look_.fog.end;
        // The glow belongs to the sky's own fog colour, so a scene that sets its own colour goes
        // without.
        if (skyMaterial && !look_.fog.color && scene_.light) {
            lighting.fogGlow = scaled(skyMaterial->sky.sun, skyMaterial->sky.glow);
        }

        if (skyMaterial) {
            g.sky.draw(state, skyMaterial->sky, lighting.grade, view.right, view.up, view.forward, fov,
                       aspect, lighting.sunDirection, scene_.light != nullptr);
        }
        // Comes before the questions put to g.mesh below and before its draws, which work on what
        // was prepared for this view.
        g.mesh.prepare(scene_, assets_, *g.resources, Frustum(viewProjection), pose.position, instancing_,
                       state);
        for (const auto& name : g.mesh.missingMeshes()) {
            reportOnce(world, "unknown mesh '" + name + "'");
        }
        // The height 0.05 is a sun about 3 degrees up; below that shadows would stretch extremely
        // long, so none are drawn.
        if (g.shadowsReady && scene_.light && lighting.sunDirection.y > 0.05f && g.mesh.hasShadowCasters()) {
            // Around the point the camera looks at, a little ahead of the camera.
            Vec3 focus = pose.position + view.forward * (ShadowMap::kReach * 0.5f);
            lighting.shadowMatrix = ShadowMap::lightViewProjection(focus, lighting.sunDirection);
            lighting.shadows = true;
            g.shadows.begin(state, lighting.shadowMatrix);
            g.mesh.drawShadowCasters(state);
            g.shadows.end(state);
            // The finished map has to be bound before drawOpaque, which samples it.
            g.shadows.bindForSampling();
        }
        g.mesh.drawOpaque(state, lighting);
        // Blending mixes with what is already in the frame, so the opaque meshes must be there
        // first.
        g.mesh.drawTransparent(state);

        g.world3D.clear();
        // All passes add to one batch, which is then drawn together.
        for (RenderPass3D* p : passes3D_) {
            p->draw3D(world, view, g.world3D);
        }
        state.setDepthTest(true);
        // With the test on and writes off, meshes hide particles behind them, but particles do not
        // cut holes in each other.
        state.setDepthWrite(false);
        g.batch.draw(state, *g.resources, g.world3D, viewProjection);
    } else {
        reportOnce(world,
                   "no active Camera in scene '" + world.activeSceneName() + "': nothing to look through");
    }

    // Outside the camera branch, so the interface appears even in a scene with nothing to look
    // through.
    g.screen2D.clear();
    for (RenderPass2D* p : passes2D_) {
        p->draw2D(world, size, g.screen2D);
    }
    if (overlayVisible_) {
        // Shows the previous frame's counts, as this frame's are still growing.
        g.overlay.show(lastStats_, frameSeconds_);
        g.overlay.draw2D(world, size, g.screen2D);
    }
    // Without the depth test, later screen passes cover earlier ones and the overlay covers them
    // all.
    state.setDepthTest(false);
    g.batch.draw(state, *g.resources, g.screen2D,
                 Mat4::pixels(static_cast<float>(size.width), static_cast<float>(size.height)));

    // Without a view prepare() did not run, and the pass would still hold an older frame's count.
    state.stats.culled = haveView ? g.mesh.culled() : 0;
    lastStats_ = state.stats;
}

Bitmap Renderer::capture(World& world) {
    if (!gpu_) {
        return {};
    }
    // Draws afresh and reads the result without presenting it.
    drawFrame(world);
    return device_->readFrame();
}

bool Renderer::screenshot(World& world, const std::string& path, std::string& error) {
    if (!gpu_) {
        error = "cannot take a screenshot: " + problem_;
        return false;
    }
    Bitmap frame = capture(world);
    return writePng(path, frame, error);
}

// Needs no graphics device, so settings can be checked headless. An empty sky name is no error.
std::vector<std::string> sceneLookErrors(const nlohmann::json& settings, const RenderAssets& assets) {
    std::vector<std::string> errors;
    SceneLook look = readSceneLook(settings, errors);
    if (!look.sky.empty()) {
        const Material* m = assets.material(look.sky);
        if (!m) {
            errors.push_back("sky: unknown material '" + look.sky + "'");
        } else if (m->shader != MaterialShader::Sky) {
            errors.push_back("sky: material '" + look.sky + "' is not a sky material");
        }
    }
    return errors;
}

Renderer& installRenderer(World& world, GraphicsDevice* device) {
    // Assets already installed in the world are reused, so whatever was defined in them beforehand
    // is kept.
    RenderAssets* assets = world.find<RenderAssets>();
    if (!assets) {
        assets = &world.install<RenderAssets>(world.assets());
    }
    return world.install<Renderer>(world, *assets, device);
}

} // namespace furrow
