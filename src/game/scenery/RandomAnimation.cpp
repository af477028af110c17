/*
 * Runs an endless loop that waits, draws a clip index and hands it to PlayClip, which plays the
 * clip and pauses or resumes the object's path mover to match. Starting leaves the mover paused,
 * so the figure stands still until the first draw. The scene data check reports a Rangeel and clip
 * list that do not fit together.
 */
#include "game/scenery/RandomAnimation.h"

#include "engine/anim/Animation.h"
#include "engine/anim/PathMover.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace furrowdale {

namespace {

void checkSceneData(const RandomAnimation& r, furrow::DataFaults& faults) {
    if (r.Rangeel < 1) {
        faults.fault("Rangeel", "must be 1 or more to choose a clip, is " + std::to_string(r.Rangeel));
    } else if (r.allanim.size() < static_cast<std::size_t>(r.Rangeel)) {
        // With Rangeel 9 and 8 clips, index 8 would have no clip to play.
        faults.fault("allanim", "has " + std::to_string(r.allanim.size()) + " clips, Rangeel asks for " +
                                    std::to_string(r.Rangeel));
    }
    for (std::size_t i = 0; i < r.allanim.size(); ++i) {
        if (r.allanim[i].empty()) {
            faults.fault("allanim", "entry " + std::to_string(i) + " is empty");
        }
    }
}

} // namespace

FURROW_TYPE(RandomAnimation) {
    t.field("CurrentObj", &RandomAnimation::CurrentObj);
    t.field("allanim", &RandomAnimation::allanim);
    t.field("Rangeel", &RandomAnimation::Rangeel);
    t.op("PlayClip", &RandomAnimation::PlayClip);
    t.check(&checkSceneData);
}

furrow::PathMover* RandomAnimation::pathMover() const {
    return object().getComponent<furrow::PathMover>();
}

void RandomAnimation::start() {
    // Replaces whatever the scene data gave for CurrentObj.
    CurrentObj = object().getComponent<furrow::Animation>();
    startSequence(cycle());
    if (auto* mover = pathMover()) {
        mover->pause();
    }
}

furrow::Sequence RandomAnimation::cycle() {
    for (;;) {
        co_await furrow::wait(kCycleSeconds);
        PlayClip(world().random().range(0, Rangeel));
    }
}

void RandomAnimation::PlayClip(int a) {
    // A bad index or a missing player skips only the clip; the walking rule below still applies.
    if (a >= 0 && static_cast<std::size_t>(a) < allanim.size() && CurrentObj) {
        const furrow::AnimationClipRef& clip = allanim[static_cast<std::size_t>(a)];
        furrow::Animation& player = *CurrentObj;
        // Clips are played by name, so the player must hold one of that name first. The search
        // keeps repeated draws from adding it again.
        bool known = false;
        for (const auto& c : player.clips) {
            known = known || c.clipName() == clip.clipName();
        }
        if (!known) {
            player.clips.push_back(clip);
        }
        player.playClip(clip.clipName());
    }
    // The walk goes by index, not by clip name, so reordering allanim changes which clips move the
    // figure.
    bool walking = a == 0 || a == 7 || (a == 8 && object().tag() == "move");
    if (auto* mover = pathMover()) {
        if (walking) {
            mover->resume();
        } else {
            mover->pause();
        }
    }
}

} // namespace furrowdale
