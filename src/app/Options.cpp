/*
 * Turns the command-line arguments into an Options value and holds the usage and help texts.
 * parseOptions walks the arguments once, left to right: a flag sets a bool, while an option with a
 * value takes the following argument, and numbers pass through parseNumber and a range test before
 * they are stored. The first error ends the walk. Combinations are judged after the last argument,
 * so the order of options on the line doesn't matter.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace furrow::app {

namespace {

// Succeeds when the whole text is a number of type T. Floating-point text goes through stod, which
// throws when there is no number or it is out of range, hence the catch; integers use from_chars,
// which takes no leading space or plus sign. An integer with a tail, such as "12x", has already
// written 12 to out when this returns false, so callers parse into a local and copy it on success.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            std::size_t used = 0;
            double v = std::stod(text, &used);
            // stod stops quietly at the first character it can't use and accepts "inf" and "nan";
            // both tests are needed to refuse "1.5s" and infinite lengths.
            if (used != text.size() || !std::isfinite(v)) {
                return false;
            }
            out = static_cast<T>(v);
            return true;
        } catch (...) {
            return false;
        }
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

} // namespace

// This text and the list in helpText are written by hand, apart from parseOptions, so a new option
// has to be added in all three places.
std::string usageLine() {
    return "usage: furrowdale [--headless] [--scene NAME | --level N] [--seconds S | --frames N] "
           "[--frame-time T] [--size WxH] [--samples N] [--data-dir DIR] [--content DIR] [--drive] "
           "[--screenshot FILE] "
           "[--seed N] "
           "[--config FILE] [--no-ads] [--audio-wave FILE] [--autoplay [--campaign]] [--random-play] "
           "[--events] "
           "[--notify BODY [--button ID] [--data JSON]] "
           "[--check-content] [--help] [--version]";
}

std::string helpText() {
    return usageLine() + "\n\n" +
           "  --headless        run without a window or audio device, as fast as possible\n"
           "  --scene NAME      start in this scene instead of the start-up scene\n"
           "  --level N         start level N (1-50) in its level scene\n"
           "  --seconds S       stop after S seconds of game time (headless)\n"
           "  --frames N        stop after N frames (headless)\n"
           "  --frame-time T    length of one headless frame in seconds (default 1/60)\n"
           "  --data-dir DIR    where the stored settings live (default: the user's data folder)\n"
           "  --content DIR     where scenes and templates are read from\n"
           "  --drive           read automation commands from standard input (see docs/DRIVER.md)\n"
           "  --screenshot FILE write the last frame to a PNG file\n"
           "  --size WxH        window or frame size in pixels (default 1280x720)\n"
           "  --samples N       samples per pixel for smooth edges, 1-16 (default 4 in a window, 1 off "
           "screen)\n"
           "  --seed N          seed the game's random numbers\n"
           "  --config FILE     settings that override content/config.json (see docs/CONFIG.md)\n"
           "  --no-ads          every ad load fails: a quiet game\n"
           "  --audio-wave FILE mix the game's sound into a .wav file instead of the audio device\n"
           "  --autoplay        the autopilot plays the level (headless: until it is over)\n"
           "  --campaign        with --autoplay: play the whole game, levels 1 to 50, from a fresh data\n"
           "                    folder (a new one unless --data-dir names one); one line per level\n"
           "  --random-play     tap, hold and leave the window at random (a soak run; --seed repeats it)\n"
           "  --events          print the recorded analytics events with their counts and exit\n"
           "  --notify BODY     simulate opening a push notification (with --button ID, --data JSON)\n"
           "  --check-content   load every scene and template, list faults, exit non-zero on any\n"
           "  --help            this text\n"
           "  --version         the version\n";
}

// The arguments must come without the program's name, since the first one is already read as an
// option. When error is set, options holds whatever was stored before the fault and isn't a
// complete request. A repeated option with a value overwrites the earlier one: "--level 3 --level
// 7" gives 7.
ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value of the current option and moves i past it, so the
        // loop doesn't read it as an option too. It doesn't look at the text, which lets
        // "--seconds -1" reach the range test and get a fitting message. At the end of the line it
        // sets the error and returns null, and the caller then stores nothing.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        // Builds the message from the option as typed: "--level 60" gives "--level: '60' is not a
        // level number from 1 to 50".
        auto bad = [&](const std::string& v, const char* what) {
            r.error = a + ": '" + v + "' is not " + what;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--drive") {
            o.drive = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--scene") {
            if (auto* v = value("a scene name")) {
                o.scene = *v;
            }
        } else if (a == "--level") {
            if (auto* v = value("a level number")) {
                int n = 0;
                if (!parseNumber(*v, n) || n < 1 || n > 50) {
                    bad(*v, "a level number from 1 to 50");
                } else {
                    o.level = n;
                }
            }
        } else if (a == "--seconds") {
            if (auto* v = value("a number of seconds")) {
                double s = 0;
                // Zero is accepted and differs from leaving the option out, because seconds is
                // then set; the same holds for --frames.
                if (!parseNumber(*v, s) || s < 0) {
                    bad(*v, "a number of seconds");
                } else {
                    o.seconds = s;
                }
            }
        } else if (a == "--frames") {
            if (auto* v = value("a number of frames")) {
                long n = 0;
                if (!parseNumber(*v, n) || n < 0) {
                    bad(*v, "a number of frames");
                } else {
                    o.frames = n;
                }
            }
        } else if (a == "--frame-time") {
            if (auto* v = value("a frame length in seconds")) {
                float t = 0;
                // Zero is refused here, unlike for --seconds, because frames of no length would
                // never advance the game time.
                if (!parseNumber(*v, t) || t <= 0 || t > 1) {
                    bad(*v, "a frame length in seconds (above 0, at most 1)");
                } else {
                    o.frameTime = t;
                }
            }
        } else if (a == "--size") {
            if (auto* v = value("a size WxH")) {
                int w = 0, h = 0;
                const auto x = v->find('x');
                // "800x360" splits at index 3 into 800 and 360. "800x360x2" fails, because its
                // second part "360x2" isn't a whole number. The test for the x comes first, so a
                // text without one is not split.
                const bool parsed = x != std::string::npos && parseNumber(v->substr(0, x), w) &&
                                    parseNumber(v->substr(x + 1), h);
                // Both sides are checked before either is stored, so a bad height can't leave a
                // new width beside the default height.
                if (!parsed || w < 160 || h < 120 || w > 7680 || h > 4320) {
                    bad(*v, "a size WxH in pixels (160x120 to 7680x4320)");
                } else {
                    o.width = w;
                    o.height = h;
                }
            }
        } else if (a == "--samples") {
            if (auto* v = value("a number of samples")) {
                int n = 0;
                if (!parseNumber(*v, n) || n < 1 || n > 16) {
                    bad(*v, "a number of samples per pixel (1 to 16)");
                } else {
                    o.samples = n;
                }
            }
        } else if (a == "--data-dir") {
            if (auto* v = value("a folder")) {
                o.dataDir = *v;
            }
        } else if (a == "--content") {
            if (auto* v = value("a folder")) {
                o.contentDir = *v;
            }
        } else if (a == "--screenshot") {
            if (auto* v = value("a file name")) {
                o.screenshot = *v;
            }
        } else if (a == "--seed") {
            if (auto* v = value("a number")) {
                unsigned n = 0;
                // n is unsigned, so from_chars refuses a minus sign, and a number too large for
                // the type fails instead of wrapping.
                if (!parseNumber(*v, n)) {
                    bad(*v, "a whole number");
                } else {
                    o.seed = n;
                }
            }
        } else if (a == "--config") {
            if (auto* v = value("a file")) {
                o.configFile = *v;
            }
        } else if (a == "--audio-wave") {
            if (auto* v = value("a file name")) {
                o.audioWave = *v;
            }
        } else if (a == "--no-ads") {
            o.noAds = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--campaign") {
            o.campaign = true;
        } else if (a == "--random-play") {
            o.randomPlay = true;
        } else if (a == "--events") {
            o.events = true;
        } else if (a == "--notify") {
            if (auto* v = value("the notification's text")) {
                o.notifyBody = *v;
            }
        } else if (a == "--button") {
            if (auto* v = value("a button id")) {
                o.notifyButton = *v;
            }
        } else if (a == "--data") {
            if (auto* v = value("a JSON object")) {
                o.notifyData = *v;
            }
        } else {
            r.error = "unknown option '" + a + "'";
        }
        // One check after the chain covers a missing value, a bad value and an unknown option.
        // Stopping here keeps a later fault from overwriting the first message.
        if (!r.error.empty()) {
            return r;
        }
    }
    // These tests ask whether an option was given, not what it holds, so "--seconds 0 --frames 0"
    // is still a conflict. The chain reports one conflict at a time, the first that matches.
    if (o.scene && o.level) {
        r.error = "--scene and --level cannot be used together";
    } else if ((o.notifyButton || o.notifyData) && !o.notifyBody) {
        r.error = "--button and --data go with --notify";
    } else if (o.campaign && !o.autoplay) {
        r.error = "--campaign goes with --autoplay";
    } else if (o.campaign && (o.scene || o.level || o.drive)) {
        // Reached with autoplay set, since the branch above has already caught a campaign without
        // it.
        r.error = "--campaign starts at the start-up screen: no --scene, --level or --drive";
    } else if (o.seconds && o.frames) {
        r.error = "--seconds and --frames cannot be used together";
    }
    return r;
}

} // namespace furrow::app
