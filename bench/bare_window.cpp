// The yardstick the start-up and memory benchmarks hold the game against: an SDL2 window with
// an OpenGL ES 3.0 context asked for as the game asks for its own (24 depth bits, double
// buffered, 4 samples unless told otherwise), cleared and presented for a number of frames and
// nothing more. Not a benchmark itself (CI's benchmark pass leaves it out); its parents spawn it.
//
//   bare_window [--frames N] [--size WxH] [--samples N]
//
// Writes "first frame presented" once the first frame is on screen (a parent may time that),
// and exits 0 after the last frame; 1, with the reason, when no window or context can be had.

#include <GLES3/gl3.h>
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Settings {
    int frames = 1;
    int width = 1280, height = 720;
    int samples = 4;
};

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--frames" && value) {
            s.frames = std::atoi(value);
        } else if (a == "--size" && value) {
            if (std::sscanf(value, "%dx%d", &s.width, &s.height) != 2) {
                return false;
            }
        } else if (a == "--samples" && value) {
            s.samples = std::atoi(value);
        } else {
            return false;
        }
        ++i;
    }
    return s.frames >= 1 && s.width >= 1 && s.height >= 1 && s.samples >= 1;
}

void requestContext(int depthBits, int samples) {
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

} // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) {
        std::fprintf(stderr, "usage: bare_window [--frames N] [--size WxH] [--samples N]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The game's own fall-backs: fewer depth bits, then no samples.
    const int requests[][2] = {{24, s.samples}, {16, s.samples}, {24, 1}, {16, 1}};
    for (const auto& r : requests) {
        requestContext(r[0], r[1]);
        window =
            SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            break;
        }
        context = SDL_GL_CreateContext(window);
        if (context) {
            break;
        }
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!context) {
        std::fprintf(stderr, "bare_window: no OpenGL ES 3.0 window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    for (int frame = 0; frame < s.frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.4f, 0.6f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (frame == 0) {
            std::printf("first frame presented\n");
            std::fflush(stdout);
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
