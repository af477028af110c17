/*
 * Opens a window with an OpenGL ES 3 context through SDL, or a hidden window with its own
 * framebuffer when drawing off screen, then paces, presents and reads back frames. Creation runs
 * in a fixed order: video driver, window and context, then the offscreen target, and the
 * destructor undoes it in reverse. The mode settled during creation picks the path in later calls.
 * The framebuffer name is 0 in window mode, which GL takes as the window itself, so binding the
 * frame target works the same way in both. Events go to the device first and then to the
 * registered listeners.
 */
#include "engine/render/GraphicsDevice.h"

#include "engine/render/Gl.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <thread>
#include <vector>

namespace furrow {

namespace {

// Sets SDL's video driver for one initialisation, over whatever the environment says.
bool initVideo(const char* driver, std::string& error) {
    // A null or empty name leaves the choice to SDL.
    if (driver && *driver) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // The message is copied before the hint is reset, as later SDL calls may replace it.
    if (!ok) {
        error = SDL_GetError();
    }
    // Without this, a second attempt with no driver named would ask for the failed one again.
    if (driver && *driver) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    return ok;
}

// SDL picks the pixel format when it creates the window, so this must run before SDL_CreateWindow.
// The reset clears whatever an earlier request set. A sample count of 1 or less asks for no
// multisampling.
void requestGles3(int depthBits, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

// EGL unloads the GL driver when the last device closes and loads it again for the next one;
// the driver also keeps memory from its globals to the end of the process, which a leak checker
// then finds orphaned. Once loaded, the driver's libraries stay.
void keepDriverResident() {
    // Visits each library loaded in the process; the callback returns 0 because any other value
    // would end the walk.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libEGL") ||
                         std::strstr(name, "libgallium") || std::strstr(name, "libLLVM"))) {
                // RTLD_NOLOAD loads nothing new but reaches the copy already in memory, and
                // RTLD_NODELETE marks that copy to stay. The returned handle is not needed for
                // this.
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

// glGetString gives null when it fails, and a std::string cannot be built from null.
const char* glString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "?";
}

} // namespace

std::unique_ptr<GraphicsDevice> GraphicsDevice::create(const DisplayOptions& options, std::string& error) {
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());
    // When init fails partway, the device's destructor releases whatever had been opened by then.
    if (!device->init(options, error)) {
        return nullptr;
    }
    return device;
}

bool GraphicsDevice::init(const DisplayOptions& options, std::string& error) {
    options_ = options;
    // A width or height of zero or less becomes 1, so the window and the offscreen buffers have a
    // real size.
    options_.width = std::max(1, options_.width);
    options_.height = std::max(1, options_.height);
    std::string why;
    if (offscreen()) {
        // The offscreen driver needs no display; where SDL lacks it, a hidden window will do.
        const char* driver = options_.videoDriver.empty() ? "offscreen" : options_.videoDriver.c_str();
        videoInit_ = initVideo(driver, why);
        // The second attempt is made only when the caller named no driver; a named driver that
        // fails is reported as a failure. Both reasons are joined, so the final error explains
        // each attempt.
        if (!videoInit_ && options_.videoDriver.empty()) {
            std::string second;
            videoInit_ = initVideo(nullptr, second);
            why += "; " + second;
        }
    } else {
        videoInit_ = initVideo(options_.videoDriver.c_str(), why);
    }
    if (!videoInit_) {
        error = "no display and no offscreen video driver (" + why + ")";
        return false;
    }
    driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
    // This has to come before openWindow, which chooses the window flags and sample count by mode.
    if (!offscreen() && (driver_ == "offscreen" || driver_ == "dummy")) {
        // SDL fell back to a driver without a screen: draw off screen so frames stay readable.
        options_.mode = DisplayMode::Offscreen;
    }
    if (!openWindow(driver_.c_str(), error)) {
        return false;
    }
    description_ = std::string(glString(GL_VERSION)) + " / " + glString(GL_RENDERER) + " (" + driver_ + ")";
    // Needs the context openWindow made current. A refusal by the driver is not an error here.
    setVsync(options_.vsync && !offscreen());
    if (offscreen()) {
        makeOffscreenTarget(options_.width, options_.height);
    }
    fullscreen_ = options_.fullscreen;
    nextFrame_ = std::chrono::steady_clock::now();
    return true;
}

// Tries the requests in turn until one yields a context. On failure the error holds the last
// reason, and any window or context still open is left to the destructor.
bool GraphicsDevice::openWindow(const char* driver, std::string& error) {
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (offscreen()) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
    }
    // Phones may offer only 16 depth bits, and some no multisampled window; an offscreen frame
    // makes its own samples.
    struct Request {
        int depth, samples;
    };
    int samples = offscreen() ? 1 : std::max(1, options_.samples);
    // Multisampling is given up after depth bits: with 4 samples the order is 24 bits with 4, 16
    // with 4, 24 with 1, 16 with 1. With 1 sample, the first two requests are the whole list.
    std::vector<Request> requests{{24, samples}, {16, samples}};
    if (samples > 1) {
        requests.push_back({24, 1});
        requests.push_back({16, 1});
    }
    for (auto [depth, windowSamples] : requests) {
        requestGles3(depth, windowSamples);
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height, flags);
        if (!window_) {
            error = std::string("cannot open a window on video driver '") + driver + "': " + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            break;
        }
        error = std::string("cannot create an OpenGL ES 3.0 context on video driver '") + driver +
                "': " + SDL_GetError();
        // The window goes too, because its pixel format was fixed by the failed request. The
        // pointer is cleared so the destructor does not destroy it again.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The driver's libraries are loaded by now, which the search for them relies on.
    keepDriverResident();
    std::string version = glString(GL_VERSION);
    // Compares the start of the string, so later 3.x versions such as "OpenGL ES 3.2" pass as
    // well.
    if (version.rfind("OpenGL ES 3", 0) != 0) {
        error = "the GL context is '" + version + "', not OpenGL ES 3";
        return false;
    }
    // An earlier request may have failed and left its message before a later one succeeded.
    error.clear();
    return true;
}

// The order matters: GL objects are deleted while their context is current, the context goes
// before its window, and the window before the video subsystem. Each step is guarded, as init may
// have stopped at any of them.
GraphicsDevice::~GraphicsDevice() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        releaseOffscreenTarget();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (videoInit_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // With 0 as its argument, SDL_WasInit returns the mask of all subsystems still
        // initialised.
        if (SDL_WasInit(0) == 0) {
            SDL_Quit(); // nothing else of SDL in use: let it release the rest (its bus connection)
        }
    }
}

// Replaces any earlier target, so the pixels drawn so far are lost. Leaves the new framebuffer
// bound.
void GraphicsDevice::makeOffscreenTarget(int width, int height) {
    releaseOffscreenTarget();
    offscreenSize_ = {std::max(1, width), std::max(1, height)};
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // The request is limited to what the GPU offers: 8 with a maximum of 4 gives 4, and 0 gives 1.
    // The inner max keeps the upper bound from falling below the lower one.
    offscreenSamples_ = std::clamp(options_.offscreenSamples, 1, std::max(1, static_cast<int>(most)));
    auto w = offscreenSize_.width, h = offscreenSize_.height;
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
    // Zero samples makes ordinary one-sample storage, which glReadPixels can read directly.
    int drawSamples = offscreenSamples_ > 1 ? offscreenSamples_ : 0;
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, drawSamples, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, drawSamples, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    // glReadPixels cannot read a multisampled framebuffer, so a one-sample colour buffer is made
    // to receive the averaged pixels. It needs no depth, since nothing is drawn into it.
    if (offscreenSamples_ > 1) {
        glGenFramebuffers(1, &resolveFbo_);
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    }
}

// Refused for a window, whose sample count was fixed when it was created. Off screen, the
// unclamped request is stored and the target is rebuilt at its present size.
bool GraphicsDevice::setOffscreenSamples(int samples) {
    if (!offscreen()) {
        return false;
    }
    options_.offscreenSamples = samples;
    makeOffscreenTarget(offscreenSize_.width, offscreenSize_.height);
    return true;
}

// May be called with nothing made. Zeroing the names keeps a second call from deleting again, and
// a zero resolveFbo_ tells readFrame that there are no samples to average.
void GraphicsDevice::releaseOffscreenTarget() {
    if (fbo_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &colorBuffer_);
        glDeleteRenderbuffers(1, &depthBuffer_);
        fbo_ = colorBuffer_ = depthBuffer_ = 0;
    }
    if (resolveFbo_) {
        glDeleteFramebuffers(1, &resolveFbo_);
        glDeleteRenderbuffers(1, &resolveColor_);
        resolveFbo_ = resolveColor_ = 0;
    }
}

PixelSize GraphicsDevice::frameSize() const {
    if (offscreen()) {
        return offscreenSize_;
    }
    PixelSize s;
    // Drawable pixels, which can outnumber the window's units on a high-density screen: an 800 by
    // 600 window may have 1600 by 1200 of them.
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

PixelSize GraphicsDevice::windowSize() const {
    if (offscreen()) {
        return offscreenSize_;
    }
    PixelSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

void GraphicsDevice::resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_SetWindowSize(window_, width, height);
    if (offscreen()) {
        makeOffscreenTarget(width, height);
    }
}

// Off screen the wish is recorded but the hidden window is left alone.
void GraphicsDevice::setFullscreen(bool on) {
    fullscreen_ = on;
    if (!offscreen()) {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

bool GraphicsDevice::setVsync(bool on) {
    // vsync_ changes after SDL accepts the interval, so it keeps the setting last accepted.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        return false;
    }
    vsync_ = on;
    return true;
}

void GraphicsDevice::bindFrameTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

// In window mode this reads the back buffer, whose contents are undefined after a swap, so call it
// before present. With multisampling it leaves the resolve framebuffer bound, so bindFrameTarget
// must come before more drawing.
Bitmap GraphicsDevice::readFrame() {
    PixelSize size = frameSize();
    Bitmap img(size.width, size.height);
    bindFrameTarget();
    if (resolveFbo_) {
        // The samples of each pixel averaged into the one-sample buffer, which is then read.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, size.width, size.height, 0, 0, size.width, size.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    // GL returns the bottom row first.
    img.flipRows();
    // What is on screen has no transparency, whatever the alpha channel holds.
    for (auto& p : img.pixels) {
        p.a = 255;
    }
    return img;
}

void GraphicsDevice::present() {
    if (offscreen()) {
        // There is no swap to wait on, so this waits until the GPU has finished the frame.
        glFinish();
    } else {
        SDL_GL_SwapWindow(window_);
    }
    // A cap of zero or less means no pacing. At 50 frames a second the period is 20 ms: a frame
    // due at 100 that is ready at 90 sleeps until 100, and the next is due at 120. One ready at
    // 130 instead starts afresh from there, and the next is due at 150.
    if (options_.maxFps > 0) {
        auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / options_.maxFps));
        auto now = std::chrono::steady_clock::now();
        if (nextFrame_ > now) {
            std::this_thread::sleep_until(nextFrame_);
        } else {
            // Late frames do not bank time for a burst afterwards.
            nextFrame_ = now;
        }
        // Counted from the due time and not from the moment of waking, so small oversleeps do not
        // add up.
        nextFrame_ += period;
    }
}

// Empties SDL's queue. Listeners run in the order they were added and also receive the events the
// device acted on itself.
void GraphicsDevice::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handleEvent(e);
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            listeners_[i].second(e);
        }
    }
}

void GraphicsDevice::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        // Only notes the request; nothing is closed here.
        quit_ = true;
        break;
    case SDL_KEYDOWN:
        // Repeats are skipped, or holding the key down would keep switching back and forth.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                              (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
            toggleFullscreen();
        }
        break;
    default:
        break;
    }
}

// Ids come from a rising counter and do not shift when other listeners are removed, as positions
// in the list would.
int GraphicsDevice::addEventListener(EventListener listener) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

// An id that is not in the list changes nothing.
void GraphicsDevice::removeEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

} // namespace furrow
