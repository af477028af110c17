/*
 * Keeps named inputs as lists of holders and axes as lists of analog contributions, both in maps
 * keyed by folded name. Key and gamepad events go through the binding table and end in hold,
 * release or setAxis, which change those lists at once. Presses and releases are counted as they
 * happen, and input() turns the counts into flags when the frame settles. So held() and axis()
 * show a change immediately, pressed() and released() after the next settling.
 */
#include "engine/input/InputState.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace furrow {

InputState::InputState() : bindings_(InputBindings::defaults()) {
    // An empty end means no digital input moves the axis that way. Tilt has neither end, so it
    // moves by setAxis alone.
    defineAxis("steer", "left", "right", -1, 1);
    defineAxis("throttle", "", "throttle", 0, 1);
    defineAxis("brake", "", "brake", 0, 1);
    defineAxis("tilt", "", "", -1, 1);
}

InputState& InputState::install(World& world) {
    if (InputState* existing = world.find<InputState>()) {
        return *existing;
    }
    InputState& state = world.install<InputState>();
    world.addSystem(state, kSystemOrder);
    return state;
}

InputState* InputState::find(World& world) {
    return world.find<InputState>();
}

void InputState::defineAxis(std::string_view name, std::string_view negative, std::string_view positive,
                            float min, float max) {
    AxisDefinition& a = axes_[foldName(name)];
    a.negative = foldName(negative);
    a.positive = foldName(positive);
    a.min = min;
    a.max = max;
}

// --- Feeding ------------------------------------------------------------------------------------------

void InputState::hold(std::string_view input, InputSource source, std::string_view token) {
    Digital& d = digital_[foldName(input)];
    auto same = [&](const Holder& h) {
        return h.source == source && h.token == token;
    };
    // A repeated hold by the same source and token is dropped, so one release undoes it and no
    // second press is counted.
    if (std::any_of(d.holders.begin(), d.holders.end(), same)) {
        return;
    }
    // A press is the step from no holder to one. With two keys on one input, the second adds a
    // holder but leaves downs at 1.
    if (d.holders.empty()) {
        ++d.downs;
    }
    d.holders.push_back({source, std::string(token)});
}

void InputState::release(std::string_view input, InputSource source, std::string_view token) {
    // Looked up without creating an entry: knows() accepts whatever digital_ contains, so a stray
    // release must not add a name.
    auto it = digital_.find(foldName(input));
    if (it == digital_.end()) {
        return;
    }
    Digital& d = it->second;
    bool was = !d.holders.empty();
    std::erase_if(d.holders, [&](const Holder& h) { return h.source == source && h.token == token; });
    if (was && d.holders.empty()) {
        ++d.ups;
    }
}

void InputState::setAxis(std::string_view axis, float value, InputSource source, std::string_view token) {
    auto it = axes_.find(foldName(axis));
    if (it == axes_.end()) {
        return;
    }
    auto& list = it->second.contributions;
    std::erase_if(list, [&](const Contribution& c) { return c.source == source && c.token == token; });
    // The old value is already gone, so a source and token pair adds at most one value. NaN and
    // infinity are dropped as 0 is; a NaN in the sum would pass through the clamp in axis().
    if (value != 0 && std::isfinite(value)) {
        list.push_back({source, std::string(token), value});
    }
}

void InputState::releaseAll(InputSource source) {
    for (auto& [name, d] : digital_) {
        bool was = !d.holders.empty();
        std::erase_if(d.holders, [&](const Holder& h) { return h.source == source; });
        if (was && d.holders.empty()) {
            ++d.ups;
        }
    }
    for (auto& [name, a] : axes_) {
        std::erase_if(a.contributions, [&](const Contribution& c) { return c.source == source; });
    }
}

void InputState::releaseToken(InputSource source, std::string_view token) {
    for (auto& [name, d] : digital_) {
        bool was = !d.holders.empty();
        std::erase_if(d.holders, [&](const Holder& h) { return h.source == source && h.token == token; });
        if (was && d.holders.empty()) {
            ++d.ups;
        }
    }
}

void InputState::keyDown(std::string_view key) {
    for (const InputBinding* b : bindings_.lookup(InputDevice::Key, key)) {
        // The token is the control's name as the row spells it, not as the event does, so keyUp
        // finds the hold whatever the case of its name.
        hold(b->input, InputSource::Keyboard, b->control);
    }
}

void InputState::keyUp(std::string_view key) {
    for (const InputBinding* b : bindings_.lookup(InputDevice::Key, key)) {
        release(b->input, InputSource::Keyboard, b->control);
    }
}

void InputState::gamepadButton(std::string_view button, bool down) {
    for (const InputBinding* b : bindings_.lookup(InputDevice::GamepadButton, button)) {
        down ? hold(b->input, InputSource::Gamepad, b->control)
             : release(b->input, InputSource::Gamepad, b->control);
    }
}

void InputState::gamepadAxis(std::string_view axis, float value) {
    // Rescaled past the dead zone, so a stick just outside it reads near 0, not 0.15.
    float magnitude = std::abs(value);
    // With the dead zone at 0.15, a value of 0.575 gives 0.425 / 0.85 = 0.5, and -1 gives -1
    // because the sign is put back last.
    float shaped =
        magnitude <= kGamepadDeadZone
            ? 0.0f
            : std::copysign(std::min(1.0f, (magnitude - kGamepadDeadZone) / (1.0f - kGamepadDeadZone)),
                            value);
    for (const InputBinding* b : bindings_.lookup(InputDevice::GamepadAxis, axis)) {
        setAxis(b->input, shaped * b->scale, InputSource::Gamepad, b->control);
    }
}

// --- Reading ------------------------------------------------------------------------------------------

const InputState::Digital* InputState::digital(std::string_view input) const {
    auto it = digital_.find(foldName(input));
    return it == digital_.end() ? nullptr : &it->second;
}

bool InputState::held(std::string_view input, SourceMask sources) const {
    const Digital* d = digital(input);
    if (!d) {
        return false;
    }
    return std::any_of(d->holders.begin(), d->holders.end(),
                       [&](const Holder& h) { return (sourceBit(h.source) & sources) != 0; });
}

bool InputState::pressed(std::string_view input) const {
    const Digital* d = digital(input);
    return d && d->pressed;
}

bool InputState::released(std::string_view input) const {
    const Digital* d = digital(input);
    return d && d->released;
}

float InputState::axis(std::string_view name, SourceMask sources) const {
    auto it = axes_.find(foldName(name));
    if (it == axes_.end()) {
        return 0;
    }
    const AxisDefinition& a = it->second;
    float v = 0;
    if (!a.positive.empty() && held(a.positive, sources)) {
        v += 1;
    }
    if (!a.negative.empty() && held(a.negative, sources)) {
        v -= 1;
    }
    for (const Contribution& c : a.contributions) {
        if (sourceBit(c.source) & sources) {
            v += c.value;
        }
    }
    // Opposite ends cancel to 0. On steer, right held plus a stick at 0.5 makes 1.5 and reads 1;
    // left held with the same stick reads -0.5.
    return std::clamp(v, a.min, a.max);
}

void InputState::settle() {
    for (auto& [name, d] : digital_) {
        // Both flags are rewritten for every input, which also ends those of the frame before. A
        // tap between frames has one down and one up, so it sets both though nothing holds the
        // input any more.
        d.pressed = d.downs > 0;
        d.released = d.ups > 0;
        d.downs = 0;
        d.ups = 0;
    }
}

void InputState::input(World&) {
    settle();
}

bool InputState::knows(std::string_view name) const {
    const std::string folded = foldName(name);
    // The tilt axis has empty ends, so an empty name would match them below.
    if (folded.empty()) {
        return false;
    }
    for (const auto& row : bindings_.rows()) {
        if (foldName(row.input) == folded || foldName(row.control) == folded) {
            return true;
        }
    }
    for (const auto& [axis, definition] : axes_) {
        if (definition.negative == folded || definition.positive == folded) {
            return true;
        }
    }
    return digital_.find(folded) != digital_.end();
}

} // namespace furrow
