#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/render/Bitmap.h"
#include "engine/render/FrameScene.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SceneLook.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace furrow {

class CameraPoseSource;
class GraphicsDevice;
class RenderAssets;
class RenderPass2D;
class RenderPass3D;
class Scene;
class World;

// The rendering service. In the world's render phase it draws the live mesh renderers of the
// active and persistent scenes through the main camera, under the scene's sky, sun and fog,
// then the world-space and screen passes, and presents the frame.
//
// Frame: clear · sky · opaque batches · transparent batches · world-space passes · screen
// passes · debug overlay.
//
// Without a device it draws nothing; the assets are still there for loading and checking scenes.
// The device must outlive the renderer (and so the World it is installed in).
class Renderer final : public WorldSystem {
  public:
    static constexpr int kSystemOrder = 1000; // after every other render-phase system

    Renderer(World& world, RenderAssets& assets, GraphicsDevice* device);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderAssets& assets() { return assets_; }
    GraphicsDevice* device() const { return device_; }
    // True when frames can be drawn; otherwise problem() says why.
    bool ready() const { return gpu_ != nullptr; }
    const std::string& problem() const { return problem_; }

    // Phase 1: hands the window's events on (close, resize, keys) unless turned off.
    void input(World& world) override;
    // Phase 8: draws the frame, then presents it unless turned off.
    void render(World& world) override;
    void setPumpEvents(bool on) { pumpEvents_ = on; }
    void setPresentEachFrame(bool on) { presentEachFrame_ = on; }

    // Draws the current state into the device's frame (submission only).
    void drawFrame(World& world);
    void present();
    // Draws the current state and reads it back.
    Bitmap capture(World& world);
    // Draws the current state and writes it as a PNG file. False, with the reason, on failure.
    bool screenshot(World& world, const std::string& path, std::string& error);

    // Counters of the last frame drawn.
    const RenderStats& lastFrameStats() const { return lastStats_; }

    // The chase camera (or any other) places the main camera while it is set.
    void setCameraPoseSource(CameraPoseSource* source) { poseSource_ = source; }
    CameraPoseSource* cameraPoseSource() const { return poseSource_; }

    void addPass(RenderPass3D& pass) { passes3D_.push_back(&pass); }
    void addPass(RenderPass2D& pass) { passes2D_.push_back(&pass); }
    void removePass(RenderPass3D& pass);
    void removePass(RenderPass2D& pass);

    void setOverlayVisible(bool on) { overlayVisible_ = on; }
    bool overlayVisible() const { return overlayVisible_; }
    void toggleOverlay() { overlayVisible_ = !overlayVisible_; }
    // Off: every renderer gets a draw call of its own, to measure what batching saves.
    void setInstancing(bool on) { instancing_ = on; }
    // Anisotropic filtering of world textures (1: off), as far as the GPU goes.
    void setAnisotropy(float anisotropy);

    // The sky, light and fog settings in effect for the active scene (after the last frame).
    const SceneLook& sceneLook() const { return look_; }

  private:
    struct Gpu;
    void updateLook(World& world);
    void reportOnce(World& world, const std::string& message);

    World& world_;
    RenderAssets& assets_;
    GraphicsDevice* device_;
    std::unique_ptr<Gpu> gpu_;
    std::string problem_;
    int listener_ = 0;
    bool pumpEvents_ = true;
    bool presentEachFrame_ = true;
    bool overlayVisible_ = false;
    bool instancing_ = true;
    bool presented_ = false;
    CameraPoseSource* poseSource_ = nullptr;
    std::vector<RenderPass3D*> passes3D_;
    std::vector<RenderPass2D*> passes2D_;
    FrameScene scene_;
    RenderStats lastStats_;
    double lastFrameStart_ = -1;
    float frameSeconds_ = 0;

    const Scene* texturesScene_ = nullptr;
    const Scene* lookScene_ = nullptr;
    nlohmann::json lookSettings_;
    SceneLook look_;
    std::set<std::string> reported_;
};

// Faults in a scene's look settings (see SceneLook.h), sky material names included: for the
// content checker, and reported by the renderer once when a scene shows them.
std::vector<std::string> sceneLookErrors(const nlohmann::json& settings, const RenderAssets& assets);

// Installs the asset library (names into the world's catalogue) and the renderer. `device` may
// be null for headless runs that draw nothing.
Renderer& installRenderer(World& world, GraphicsDevice* device);

} // namespace furrow
