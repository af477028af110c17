#pragma once

#include "engine/render/Bitmap.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace furrow {

enum class DisplayMode {
    Window,    // a visible window
    Offscreen, // no window on screen: frames go to an off-screen buffer (headless screenshots)
};

struct DisplayOptions {
    DisplayMode mode = DisplayMode::Window;
    int width = 1280;
    int height = 720;
    std::string title = "Furrowdale";
    bool fullscreen = false;
    bool vsync = true;
    int maxFps = 0; // 0: no cap beyond vsync
    // An SDL video driver by name; empty: SDL's own choice for a window, "offscreen" otherwise.
    std::string videoDriver;
    // Samples per pixel for anti-aliased edges; 1 turns it off. A driver that cannot do it
    // falls back to fewer. Windows ask for it; offscreen frames (screenshots, benchmarks) are
    // drawn with one sample unless asked, as a software rasteriser pays for every sample.
    int samples = 4;
    int offscreenSamples = 1;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The SDL window and its OpenGL ES 3.0 context. In offscreen mode every frame is drawn into a
// frame buffer of the requested size, so read-back never depends on a visible window.
// One device at a time per process (SDL's video subsystem is process-wide).
class GraphicsDevice {
  public:
    // Null when no device can be made; `error` then says why (no display, no GLES 3, ...).
    static std::unique_ptr<GraphicsDevice> create(const DisplayOptions& options, std::string& error);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    bool offscreen() const { return options_.mode == DisplayMode::Offscreen; }
    const std::string& videoDriver() const { return driver_; }
    // "OpenGL ES 3.2 Mesa ... / llvmpipe ...", for logs.
    const std::string& description() const { return description_; }

    // The size frames are drawn at, in pixels.
    PixelSize frameSize() const;
    // The window's size in its own coordinates, which mouse events use (smaller than the frame
    // on high-density screens).
    PixelSize windowSize() const;
    void resize(int width, int height);
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    // False when the driver cannot change the swap interval.
    bool setVsync(bool on);
    bool vsync() const { return vsync_; }
    void setFrameRateCap(int fps) { options_.maxFps = fps < 0 ? 0 : fps; }
    int frameRateCap() const { return options_.maxFps; }

    // Samples per pixel of the offscreen frame (1 for a window, whose samples are its own).
    int offscreenSamples() const { return offscreenSamples_; }
    // Remakes the offscreen frame with that many samples (as many as the GPU has, at least 1);
    // false for a window, whose samples are fixed when it opens.
    bool setOffscreenSamples(int samples);

    // Binds the frame buffer that frames are drawn into.
    void bindFrameTarget();
    // The pixels of the frame drawn so far (before present), rows from the top.
    Bitmap readFrame();
    // Shows the frame (window) or finishes it (offscreen), then waits out the frame-rate cap.
    void present();

    // Handles window events (close, resize, F11 for fullscreen) and hands every event to the
    // listeners (input, debug keys).
    void pumpEvents();
    bool quitRequested() const { return quit_; }
    // Ends the window loop after this frame (the game's quit).
    void requestQuit() { quit_ = true; }
    using EventListener = std::function<void(const SDL_Event&)>;
    int addEventListener(EventListener listener);
    void removeEventListener(int id);

  private:
    GraphicsDevice() = default;
    bool init(const DisplayOptions& options, std::string& error);
    bool openWindow(const char* driver, std::string& error);
    void makeOffscreenTarget(int width, int height);
    void releaseOffscreenTarget();
    void handleEvent(const SDL_Event& e);

    DisplayOptions options_;
    std::string driver_;
    std::string description_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoInit_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool quit_ = false;
    unsigned fbo_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    // With several samples the frame is resolved into this one-sample buffer to be read.
    unsigned resolveFbo_ = 0, resolveColor_ = 0;
    int offscreenSamples_ = 1;
    PixelSize offscreenSize_;
    std::chrono::steady_clock::time_point nextFrame_{};
    std::vector<std::pair<int, EventListener>> listeners_;
    int nextListener_ = 1;
};

} // namespace furrow
