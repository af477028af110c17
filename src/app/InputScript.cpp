/*
 * Turns recorded player inputs into text and back, and plays them into a running World.
 * formatScript and parseScript convert between lines and text; applyAction carries out a single
 * action at once through InputState, a slider or the EventSystem and returns the reason when it
 * fails, or an empty string. InputScriptPlayer walks its lines with one cursor as frames pass,
 * hands the due ones to applyAction and collects the failures instead of stopping.
 */
#include "app/InputScript.h"

#include "app/autopilot/Autopilot.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace furrow::app {

std::string formatScript(const std::vector<ScriptLine>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += std::to_string(l.frame) + " " + l.action + "\n";
    }
    return out;
}

std::optional<std::vector<ScriptLine>> parseScript(const std::string& text, std::string& why) {
    std::vector<ScriptLine> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const auto space = line.find(' ');
        ScriptLine l;
        auto [end, ec] = std::from_chars(
            line.data(), line.data() + (space == std::string::npos ? line.size() : space), l.frame);
        // The missing space is tested first, so data() + space is not formed from npos. Comparing
        // end with the space refuses trailing junk: "12a hold horn" stops at the a and fails.
        if (space == std::string::npos || ec != std::errc() || end != line.data() + space || l.frame < 0) {
            why = "line " + std::to_string(number) + ": expected \"<frame> <action>\", got '" + line + "'";
            return std::nullopt;
        }
        // Equal frames pass, since several inputs may fall in one frame; the player's cursor
        // relies on this order.
        if (!out.empty() && l.frame < out.back().frame) {
            why = "line " + std::to_string(number) + ": frame " + std::to_string(l.frame) +
                  " comes before frame " + std::to_string(out.back().frame);
            return std::nullopt;
        }
        // Everything after the first space is kept, so "12 steer -0.25" gives frame 12 and the
        // action "steer -0.25".
        l.action = line.substr(space + 1);
        out.push_back(std::move(l));
    }
    return out;
}

namespace {

bool parseNumber(const std::string& text, float& v) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars accepts "inf" and "nan", so isfinite keeps them from reaching an axis or a
    // slider.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(v);
}

} // namespace

std::string applyAction(World& world, const std::string& action) {
    InputState& input = InputState::install(world);
    const auto space = action.find(' ');
    const std::string verb = action.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string{} : action.substr(space + 1);
    if (rest.empty()) {
        return "'" + action + "' needs an input, a value or a path";
    }
    if (verb == "hold") {
        input.hold(rest, InputSource::Script, Autopilot::kToken);
    } else if (verb == "release") {
        input.release(rest, InputSource::Script, Autopilot::kToken);
    } else if (verb == "steer") {
        float v = 0;
        if (!parseNumber(rest, v)) {
            return "steer: '" + rest + "' is not a number";
        }
        input.setAxis("steer", v, InputSource::Script, Autopilot::kToken);
    } else if (verb == "axis" || verb == "slide") {
        // "axis NAME VALUE", "slide PATH VALUE": the value is the last word.
        const auto last = rest.rfind(' ');
        float v = 0;
        if (last == std::string::npos || !parseNumber(rest.substr(last + 1), v)) {
            return verb + ": '" + rest + "' needs a name and a number";
        }
        // Splitting at the last space lets a path hold spaces: "slide Menu/Music Volume 0.5" sets
        // 0.5 on "Menu/Music Volume".
        const std::string name = rest.substr(0, last);
        if (verb == "axis") {
            input.setAxis(name, v, InputSource::Script, Autopilot::kToken);
        } else {
            Object* o = world.activeScene().findPath(name);
            auto* slider = o ? o->getComponent<Slider>() : nullptr;
            // A path that finds nothing leaves slider null, which ends the test before o is
            // dereferenced.
            if (!slider || !o->activeInHierarchy() || !slider->interactable) {
                return "slide: '" + name + "' is not an active, interactable slider";
            }
            slider->setValue(v);
        }
    } else if (verb == "click") {
        Object* o = world.activeScene().findPath(rest);
        if (!o) {
            return "click: no object '" + rest + "'";
        }
        if (!EventSystem::of(world).click(*o)) {
            return "click: '" + rest + "' is not an active, interactable control";
        }
    } else if (verb == "ad" && rest == "close") {
        if (!pressAdClose(world)) {
            return "ad close: no full-screen ad with its close button on screen";
        }
    } else {
        return "unknown action '" + verb + "'";
    }
    return {};
}

InputScriptPlayer& InputScriptPlayer::install(World& world, std::vector<ScriptLine> lines) {
    InputState::install(world);
    InputScriptPlayer& p = world.install<InputScriptPlayer>(std::move(lines));
    world.addSystem(p, Autopilot::kSystemOrder);
    return p;
}

// At frame 10 with lines for frames 8, 10, 10 and 12, the first becomes a fault, both tens are
// applied in order and the last waits for a later call.
void InputScriptPlayer::input(World& world) {
    const long frame = world.time().frameCount();
    while (next_ < lines_.size() && lines_[next_].frame <= frame) {
        // The cursor moves before the action runs, so a failed line is not tried again and still
        // counts in played().
        const ScriptLine& l = lines_[next_++];
        // A late line is dropped, because applying it at another frame would no longer replay the
        // recording.
        if (l.frame < frame) {
            faults_.push_back("frame " + std::to_string(l.frame) + ": '" + l.action +
                              "' came too late to play");
            continue;
        }
        if (std::string why = applyAction(world, l.action); !why.empty()) {
            faults_.push_back("frame " + std::to_string(l.frame) + ": " + why);
        }
    }
}

} // namespace furrow::app
