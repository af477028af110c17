/*
 * Forwards Hold and Release to the world's InputState under a token made from the component's
 * address, so one control's release leaves another's hold alone.
 */
#include "engine/input/OnScreenInput.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"

namespace furrow {

FURROW_TYPE(OnScreenInput) {
    t.op("Hold", &OnScreenInput::Hold);
    t.op("Release", &OnScreenInput::Release);
}

namespace {
std::string tokenOf(const Component& c) {
    return "screen:" + std::to_string(reinterpret_cast<std::uintptr_t>(&c));
}
} // namespace

void OnScreenInput::Hold(const std::string& input) {
    InputState::install(world()).hold(input, InputSource::Touch, tokenOf(*this));
}

void OnScreenInput::Release(const std::string& input) {
    InputState::install(world()).release(input, InputSource::Touch, tokenOf(*this));
}

void OnScreenInput::onDisable() {
    // Uses find, not install, so that disabling a control does not create an InputState just to
    // release nothing.
    if (InputState* state = InputState::find(world())) {
        state->releaseToken(InputSource::Touch, tokenOf(*this));
    }
}

} // namespace furrow
