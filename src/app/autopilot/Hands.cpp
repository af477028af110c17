/*
 * Remembers what it last set for each named input and axis and passes on only changes, so players
 * can repeat their wishes every frame. Each change that takes effect is also reported through
 * onAction as a line of text with the frame number.
 */
#include "app/autopilot/Hands.h"

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/sdk/LocalAdScreen.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cstdio>

namespace furrow::app {

namespace {

// The pointer leads into the vector and holds only until the next name is added, so callers use it
// at once.
template <class T>
T* entry(std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == name; });
    return it == list.end() ? nullptr : &it->second;
}

// Six significant digits are enough for GroundDriver's steering steps: 31/32 prints in full as
// 0.96875.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

} // namespace

void Hands::hold(std::string_view input, bool down) {
    bool* held = entry(held_, input);
    if (!held) {
        held_.emplace_back(std::string(input), false);
        held = &held_.back().second;
    }
    // A new name starts as not held, so letting go of an input that was never pressed sends and
    // reports nothing.
    if (*held == down) {
        return;
    }
    *held = down;
    InputState& state = InputState::install(world_);
    if (down) {
        state.hold(input, InputSource::Script, kToken);
        say("hold " + std::string(input));
    } else {
        state.release(input, InputSource::Script, kToken);
        say("release " + std::string(input));
    }
}

// Answers from this object's own list; holds by other sources don't show here.
bool Hands::holding(std::string_view input) const {
    auto it = std::find_if(held_.begin(), held_.end(), [&](const auto& e) { return e.first == input; });
    return it != held_.end() && it->second;
}

void Hands::axis(std::string_view name, float value) {
    float* set = entry(axes_, name);
    if (!set) {
        axes_.emplace_back(std::string(name), 0.0f);
        set = &axes_.back().second;
    }
    if (*set == value) {
        return;
    }
    *set = value;
    InputState::install(world_).setAxis(name, value, InputSource::Script, kToken);
    // Steering keeps its short script form; other axes name themselves.
    say(name == "steer" ? "steer " + number(value) : "axis " + std::string(name) + " " + number(value));
}

float Hands::axisValue(std::string_view name) const {
    auto it = std::find_if(axes_.begin(), axes_.end(), [&](const auto& e) { return e.first == name; });
    return it == axes_.end() ? 0.0f : it->second;
}

bool Hands::tap(Object& control) {
    // A refused click leaves no line, so a recording holds only taps that were accepted.
    if (!EventSystem::of(world_).click(control)) {
        return false;
    }
    say("click " + control.path());
    return true;
}

bool Hands::slide(Slider& slider, float value) {
    if (!slider.object().activeInHierarchy() || !slider.interactable) {
        return false;
    }
    // A slider already at the value counts as success but isn't reported.
    if (slider.value() != value) {
        slider.setValue(value);
        say("slide " + slider.object().path() + " " + number(value));
    }
    return true;
}

// Presses without reporting; closeAd is the variant that also records the press.
bool pressAdClose(World& world) {
    SdkServices* sdk = SdkServices::find(world);
    LocalAdScreen* screen = sdk ? sdk->adScreen() : nullptr;
    return screen && screen->close();
}

bool Hands::closeAd() {
    if (!pressAdClose(world_)) {
        return false;
    }
    say("ad close");
    return true;
}

// hold and axis write to the very lists being walked here. That works because each name is already
// in its list, so nothing is added and the references stay valid.
void Hands::letGo() {
    for (auto& [input, down] : held_) {
        if (down) {
            hold(input, false);
        }
    }
    for (auto& [name, value] : axes_) {
        if (value != 0) {
            axis(name, 0);
        }
    }
}

void Hands::say(const std::string& action) {
    // With no listener set, actions still take effect and just go unreported.
    if (onAction) {
        onAction(world_.time().frameCount(), action);
    }
}

} // namespace furrow::app
