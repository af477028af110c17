/*
 * Turns the command line into one run of the program and an exit code. Help, version, event counts
 * and the content check answer and return before a Game is built; the remaining modes share one
 * Game, driven from standard input, shown in a window or run headless. The order of the tests
 * decides which option wins when several are given. Exit code 2 means a bad command line, 1 a
 * failed run or check.
 */
#include "app/Game.h"
#include "app/Options.h"
#include "app/Services.h"
#include "engine/sdk/LocalAnalytics.h"
#include "engine/store/DataDirectory.h"

#include <SDL_main.h> // main is SDL_main where the platform needs it (Android)
#include <cstdio>
#include <iostream>

namespace furrow {
const char* versionString();
}

int main(int argc, char** argv) {
    using namespace furrow::app;
    ParseResult parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "furrowdale: %s\n%s\n", parsed.error.c_str(), usageLine().c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::printf("%s", helpText().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("furrowdale %s\n", furrow::versionString());
        return 0;
    }
    if (options.events) {
        std::string why;
        // An empty reason means success, so a data directory without events can still print its
        // counts and exit with 0.
        auto counts = furrow::eventCounts(furrow::dataDirectory(options.dataDir.value_or("")), &why);
        if (!why.empty()) {
            std::fprintf(stderr, "furrowdale: %s\n", why.c_str());
            return 1;
        }
        std::printf("%s", furrow::formatEventCounts(counts).c_str());
        return 0;
    }
    if (options.checkContent) {
        auto dir =
            options.contentDir ? std::filesystem::path(*options.contentDir) : Game::defaultContentDir();
        auto faults = checkContentFolder(dir);
        for (const auto& f : faults) {
            std::fprintf(stderr, "%s\n", f.c_str());
        }
        // The summary goes to stderr even with no faults, so a clean check reports "0 fault(s)".
        std::fprintf(stderr, "furrowdale: %zu fault(s) in %s\n", faults.size(), dir.string().c_str());
        return faults.empty() ? 0 : 1;
    }
    Game game(options);
    if (!game.started()) {
        std::fprintf(stderr, "furrowdale: could not start (see the lines above)\n");
    }
    if (options.drive) {
        game.runDriver(std::cin, std::cout);
        return 0;
    }
    if (!options.headless) {
        if (!game.windowOpen()) {
            std::fprintf(stderr,
                         "furrowdale: cannot open a window; try --headless (with --screenshot FILE)\n");
            return 1;
        }
        game.runWindow();
        return game.started() ? 0 : 1;
    }
    game.runHeadless();
    // A run cut short by a limit on seconds or frames is not judged on the whole campaign; it
    // falls through to the tests below.
    if (options.campaign && !options.seconds && !options.frames) {
        return game.campaignCleared() ? 0 : 1;
    }
    if (options.autoplay) {
        return game.levelCleared() ? 0 : 1;
    }
    return game.started() ? 0 : 1;
}
