// Peak resident memory of the game in a window, in the largest level scene, against the bare
// window (bench/bare_window: an SDL2 + OpenGL ES window with nothing drawn), in one run.
// Both run as child processes of this one for a fixed number of frames; each one's peak comes
// from the kernel's accounting of the child (wait4). The figure to read is "over_MiB": what the
// game holds above its bare window.
//
// The windows open on a private virtual X display (Xvfb) when there is one, so the figure does
// not depend on the desktop; otherwise on $DISPLAY.

#include <benchmark/benchmark.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Level 2 (and 12, 22, ...) peaks highest of the level scenes in a window.
constexpr int kLevel = 2;
constexpr int kFrames = 10;
// Both windows at the game's default size.
const char* const kSize = "1280x720";

std::vector<std::string> environmentWith(const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("DISPLAY=", 0) != 0 && v.rfind("SDL_VIDEODRIVER=", 0) != 0 &&
            v.rfind("WAYLAND_DISPLAY=", 0) != 0) {
            env.push_back(v);
        }
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("SDL_VIDEODRIVER=x11");
    // No sound card in a CI box: the game goes on without sound either way; keep its log quiet.
    env.push_back("ALSA_CONFIG_PATH=/dev/null");
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& words) {
    std::vector<char*> out;
    for (auto& w : words) {
        out.push_back(w.data());
    }
    out.push_back(nullptr);
    return out;
}

// Starts a program with its output thrown away; -1 when it cannot be started.
pid_t spawn(std::vector<std::string> args, std::vector<std::string> env, int stdoutFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (stdoutFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto argv = pointers(args);
    auto envp = pointers(env);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

struct Finished {
    int status = -1;
    double peakMiB = 0;
};

Finished waitFor(pid_t pid) {
    Finished f;
    rusage usage{};
    while (wait4(pid, &f.status, 0, &usage) < 0 && errno == EINTR) {
    }
    f.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // KiB on Linux
    return f;
}

bool exitedCleanly(const Finished& f) {
    return WIFEXITED(f.status) && WEXITSTATUS(f.status) == 0;
}

// A virtual X server of our own, found on the path; it says which display it took on a pipe.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        std::string server;
        for (const char* dir : {"/usr/bin", "/usr/local/bin"}) {
            if (access((std::string(dir) + "/Xvfb").c_str(), X_OK) == 0) {
                server = std::string(dir) + "/Xvfb";
                break;
            }
        }
        int fds[2];
        if (server.empty() || pipe(fds) != 0) {
            return;
        }
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            env.emplace_back(*e);
        }
        pid_ = spawn({server, "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, env,
                     fds[1]);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) {
            display_ = ":" + number;
        }
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

void BM_WindowedPeakMemory(benchmark::State& state) {
    VirtualDisplay own;
    std::string display = own.display();
    if (display.empty() && std::getenv("DISPLAY")) {
        display = std::getenv("DISPLAY");
    }
    if (display.empty()) {
        state.SkipWithError("no Xvfb and no $DISPLAY: no window to measure");
        return;
    }
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("furrow-memory-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dataDir);
    const auto env = environmentWith(display);
    const std::string frames = std::to_string(kFrames);
    Finished game, bare;
    for (auto _ : state) {
        // One after the other, so neither's peak is squeezed by the other's.
        pid_t g = spawn({FURROW_GAME_BINARY, "--level", std::to_string(kLevel), "--frames", frames,
                         "--data-dir", dataDir.string()},
                        env);
        game = g > 0 ? waitFor(g) : Finished{};
        pid_t b = spawn({FURROW_BARE_WINDOW, "--frames", frames}, env);
        bare = b > 0 ? waitFor(b) : Finished{};
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    if (!exitedCleanly(game) || !exitedCleanly(bare)) {
        state.SkipWithError(!exitedCleanly(game) ? "the game did not run its frames in a window"
                                                 : "the bare window did not run");
        return;
    }
    state.counters["game_MiB"] = game.peakMiB;
    state.counters["bare_MiB"] = bare.peakMiB;
    state.counters["over_MiB"] = game.peakMiB - bare.peakMiB;
    std::printf("windowed peak resident memory, level scene %d, %d frames at %s: game %.1f MiB, bare window "
                "%.1f MiB, over %.1f MiB\n",
                kLevel, kFrames, kSize, game.peakMiB, bare.peakMiB, game.peakMiB - bare.peakMiB);
}
// Each iteration runs two whole processes: once is the measurement.
BENCHMARK(BM_WindowedPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
