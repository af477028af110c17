/*
 * Plays without a plan, as a seeded random source decides in each input step whether to leave the
 * window, tap a control or toggle an input. While away it does nothing but count down to its
 * return. Its choices and their order come from the one generator, so adding, removing or
 * reordering a draw changes what a given seed plays.
 */
#include "app/RandomPlayer.h"

#include "engine/core/World.h"
#include "engine/input/AppFocus.h"
#include "engine/input/InputState.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

#include <array>
#include <string_view>
#include <vector>

namespace furrow::app {

namespace {

// Chances per frame, at 60 frames a second: a tap about every second, an input change about
// three times a second, a trip away from the window about every half minute.
constexpr float kTapChance = 0.02f;
constexpr float kInputChance = 0.05f;
constexpr float kFocusChance = 0.0005f;
// At 60 frames a second, 90 frames are one and a half seconds.
constexpr int kMaxUnfocusedFrames = 90;

constexpr std::array<std::string_view, 7> kInputs{"throttle",  "brake", "left", "right",
                                                  "handbrake", "horn",  "pause"};

} // namespace

RandomPlayer::RandomPlayer(World&, std::uint32_t seed) : random_(seed) {}

RandomPlayer& RandomPlayer::install(World& world, std::uint32_t seed) {
    InputState::install(world);
    // A second call returns the player already there and ignores the new seed; going on would add
    // another system to the World.
    if (RandomPlayer* existing = world.find<RandomPlayer>()) {
        return *existing;
    }
    RandomPlayer& player = world.install<RandomPlayer>(world, seed);
    world.addSystem(player, kSystemOrder);
    return player;
}

void RandomPlayer::input(World& world) {
    AppFocus& focus = AppFocus::of(world);
    if (unfocusedFrames_ > 0) {
        // With 3 frames set at frame 100, focus returns at frame 103, and the next draw comes at
        // frame 104.
        if (--unfocusedFrames_ == 0) {
            focus.setFocused(true);
        }
        return;
    }
    if (random_.value() < kFocusChance) {
        focus.setFocused(false);
        // The lower bound of 1 matters: with 0 the countdown above would not start and the focus
        // would not come back.
        unfocusedFrames_ = random_.range(1, kMaxUnfocusedFrames);
        ++focusLosses_;
        return;
    }
    if (random_.value() < kTapChance) {
        tapSomething(world);
    }
    // This is a draw of its own, so a tap and an input change can fall in the same frame.
    if (random_.value() < kInputChance) {
        toggleInput(world);
    }
}

void RandomPlayer::tapSomething(World& world) {
    std::vector<Selectable*> offered;
    for (Selectable* s : world.findObjectsOfType<Selectable>()) {
        if (s->isInteractable()) {
            offered.push_back(s);
        }
    }
    if (offered.empty()) {
        return;
    }
    // Using the size as the upper bound relies on range leaving that bound out.
    Selectable* pick = offered[static_cast<std::size_t>(random_.range(0, static_cast<int>(offered.size())))];
    if (EventSystem::of(world).click(pick->object())) {
        ++taps_;
    }
}

void RandomPlayer::toggleInput(World& world) {
    // install has put InputState in place before this system runs, so the pointer is used without
    // a test.
    InputState* input = InputState::find(world);
    const std::string_view name =
        kInputs[static_cast<std::size_t>(random_.range(0, static_cast<int>(kInputs.size())))];
    if (input->held(name, sourceBit(InputSource::Script))) {
        input->release(name, InputSource::Script, kToken);
    } else {
        input->hold(name, InputSource::Script, kToken);
    }
    ++inputChanges_;
}

std::string RandomPlayer::describe() const {
    return std::to_string(taps_) + " taps, " + std::to_string(inputChanges_) + " input changes, " +
           std::to_string(focusLosses_) + " times away";
}

} // namespace furrow::app
