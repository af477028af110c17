/*
 * Maps state names to clips and hands the chosen one to a single ClipPlayer. Play requests,
 * enabling and clip replacement all go through startState(). run_->current is set there and
 * cleared wherever the player is stopped, so the two stay in step.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <algorithm>

namespace furrow {

FURROW_TYPE(Animator) {
    t.field("clips", &Animator::clips);
    t.field("state", &Animator::state);
    t.field("speed", &Animator::speed);
    t.field("eventTarget", &Animator::eventTarget);
    t.op("Play", &Animator::play);
    t.op("SetSpeed", &Animator::setSpeed);
}

bool Animator::hasState(const std::string& stateName) const {
    return std::any_of(clips.begin(), clips.end(),
                       [&](const AnimationClipRef& c) { return !c.empty() && c.clipName() == stateName; });
}

// The first clip with the name decides: if it cannot be resolved, later ones of that name are not
// tried. The player is touched only after a clip is found, so a failure here leaves it as it was.
bool Animator::startState(const std::string& stateName) {
    for (const auto& ref : clips) {
        if (ref.empty() || ref.clipName() != stateName) {
            continue;
        }
        auto clip = ref.resolve(world());
        if (!clip) {
            world().log().line("Animator on '" + object().path() + "': animation '" + ref.name +
                               "' is not in the animation library");
            return false;
        }
        run_->current = stateName;
        run_->player.start(std::move(clip), object(), eventTarget.get());
        return true;
    }
    return false;
}

void Animator::play(const std::string& stateName) {
    if (!hasState(stateName)) {
        world().log().line("Animator on '" + object().path() + "': no state '" + stateName + "'");
        return;
    }
    startState(stateName);
}

void Animator::setClips(std::vector<AnimationClipRef> replacement) {
    clips = std::move(replacement);
    if (!isActiveAndEnabled()) {
        return; // it starts over when enabled
    }
    // A copy, because run_->current is cleared before the name is used again.
    std::string keep = run_->current;
    run_->player.stop();
    run_->current.clear();
    if (keep.empty() || !startState(keep)) {
        // Chooses as on enabling: `state` first, then the first clip.
        becameLive();
    }
}

void Animator::becameLive() {
    run_->player.stop();
    run_->current.clear();
    if (!state.empty()) {
        if (!hasState(state)) {
            world().log().line("Animator on '" + object().path() + "': no state '" + state + "'");
        } else {
            startState(state);
            // Returns even when the clip is missing from the library; the first clip is the
            // fallback for an empty or unknown `state`.
            return;
        }
    }
    if (!clips.empty() && !clips.front().empty()) {
        startState(clips.front().clipName());
    }
}

void Animator::stoppedLive() {
    run_->player.stop();
    run_->current.clear();
}

void Animator::advance(float dt) {
    run_->player.advance(dt * std::max(speed, 0.0f));
}

} // namespace furrow
