/*
 * Steps a clip through time, writing its curves to bound properties and calling the operations its
 * events name. start() only records what to play; the first advance() binds the curves, and each
 * step then sets the time, writes the pose and fires the events passed. An event may call back
 * into start() or stop(), so both raise generation_, which the running step compares to learn that
 * its state has been replaced.
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/anim/PropertyPath.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace furrow {

namespace {
// Absorbs the rounding of summed frame times: an event at 0.3 s fires after three 0.1 s frames.
constexpr double kTimeSlack = 1e-5;
// A frame longer than this many loops skips the events of the loops in between.
constexpr int kMaxWraps = 16;

std::string clipLabel(const AnimationClip& clip, const Object& root) {
    return "animation '" + clip.name + "' on '" + root.path() + "'";
}
} // namespace

void ClipPlayer::start(std::shared_ptr<const AnimationClip> clip, Object& root, Object* eventRoot) {
    ++generation_;
    clip_ = std::move(clip);
    root_ = &root;
    eventRoot_ = eventRoot;
    // Tells a target that was never given from one that is gone since: the first falls back to the
    // root, the second silences the events.
    ownEventRoot_ = eventRoot == nullptr;
    bound_.clear();
    isBound_ = false;
    reported_.assign(clip_ ? clip_->events.size() : 0, false);
    time_ = 0;
    startFrame_ = root.world().time().frameCount();
    atStart_ = true;
    finished_ = false;
}

void ClipPlayer::stop() {
    ++generation_;
    clip_.reset();
    bound_.clear();
    isBound_ = false;
    finished_ = false;
    atStart_ = false;
    time_ = 0;
}

void ClipPlayer::bind(Object& root) {
    isBound_ = true;
    bound_.clear();
    for (const auto& curve : clip_->curves) {
        Object* target = curve.path.empty() ? &root : root.findChild(curve.path);
        std::string error;
        std::unique_ptr<BoundProperty> p;
        if (!target) {
            error = "no object '" + curve.path + "' below it";
        } else {
            p = bindProperty(*target, curve.property, error);
        }
        if (!p) {
            root.world().log().line(clipLabel(*clip_, root) + ": curve " + curve.property + ": " + error);
        }
        // Pushed even when null, because applyPose() pairs bound_[i] with clip.curves[i]. A failed
        // curve is not looked up again until the next start().
        bound_.push_back(std::move(p));
    }
}

void ClipPlayer::advance(float dt) {
    Object* root = root_.get();
    if (!clip_ || !root || finished_) {
        return;
    }
    if (root->world().time().frameCount() == startFrame_) {
        dt = 0;
    }
    if (dt <= 0 && !atStart_) {
        return;
    }
    if (!isBound_) {
        bind(*root);
    }
    // Events may start another clip on this player; keep this one alive until the step is done.
    std::shared_ptr<const AnimationClip> clip = clip_;
    const double duration = clip->duration;
    double from = time_;
    bool inclusive = atStart_;
    atStart_ = false;
    double to = from + dt;

    struct Span {
        double from, to;
        bool inclusive;
    };
    // At most one span a wrap and the last: no allocation in a step most clips take each frame.
    std::array<Span, kMaxWraps + 1> spans;
    std::size_t spanCount = 0;
    if (clip->loop) {
        int wraps = 0;
        // With duration 1, time 0.9 and dt 0.3, `to` is 1.2: the spans are 0.9 to 1 and then 0 to
        // 0.2, and time_ ends at 0.2. The span after a wrap includes its start, or events at 0
        // would be lost on later loops.
        while (to + kTimeSlack >= duration && wraps < kMaxWraps) {
            spans[spanCount++] = {from, duration, inclusive};
            from = 0;
            inclusive = true;
            to -= duration;
            ++wraps;
        }
        if (to + kTimeSlack >= duration) {
            // Reached when kMaxWraps is used up: from 0 with duration 0.1 and dt 2.05, 16 wraps
            // leave 0.45, which becomes 0.05.
            to = std::fmod(to, duration);
        }
        // The slack lets a wrap happen just short of the end, which leaves `to` slightly below 0.
        to = std::max(to, 0.0);
    } else if (to + kTimeSlack >= duration) {
        to = duration;
        finished_ = true;
    }
    spans[spanCount++] = {from, to, inclusive};
    time_ = to;

    // The pose goes first: an event may stop or restart the player, and that clears bound_.
    applyPose(*clip);
    const auto generation = generation_;
    for (std::size_t i = 0; i < spanCount; ++i) {
        const Span& s = spans[i];
        if (!fireEvents(*clip, s.from, s.to, s.inclusive) || generation != generation_) {
            return;
        }
    }
}

void ClipPlayer::applyPose(const AnimationClip& clip) {
    float values[kMaxPropertyWidth];
    const auto t = static_cast<float>(time_);
    for (std::size_t i = 0; i < bound_.size(); ++i) {
        if (bound_[i]) {
            clip.curves[i].sample(t, values);
            bound_[i]->write(values);
        }
    }
}

bool ClipPlayer::fireEvents(const AnimationClip& clip, double from, double to, bool inclusive) {
    const auto generation = generation_;
    for (std::size_t i = 0; i < clip.events.size(); ++i) {
        const AnimationEvent& e = clip.events[i];
        // Both bounds are shifted by the slack, so an event near a step's edge fires once. If a
        // step ends at 0.299999, an event at 0.3 fires in it, as 0.3 <= 0.300009, and the next
        // step skips it, as 0.3 is not above 0.300009.
        const bool after = inclusive ? e.time >= from : e.time > from + kTimeSlack;
        if (!after) {
            continue;
        }
        if (e.time > to + kTimeSlack) {
            break; // sorted by time
        }
        // Looked up anew for each event, since the one before may have destroyed objects.
        Object* base = ownEventRoot_ ? root_.get() : eventRoot_.get();
        if (!base) {
            return true; // the event target is gone: the events go with it
        }
        Object* target = e.path.empty() ? base : base->findChild(e.path);
        if (!target) {
            report(i, "no object '" + e.path + "' below '" + base->path() + "'");
            continue;
        }
        Binding call;
        if (std::string error = resolveBindingTarget(target, e.op, call); !error.empty()) {
            report(i, error);
            continue;
        }
        if (call.operation->arg == ArgKind::None && !std::holds_alternative<std::monostate>(e.arg)) {
            report(i, "operation '" + e.op + "' takes no argument");
            continue;
        }
        call.arg = e.arg;
        std::string why;
        if (!call.invoke({}, &why)) {
            report(i, why);
        }
        if (generation != generation_) {
            return false;
        }
    }
    return true;
}

void ClipPlayer::report(std::size_t event, const std::string& why) {
    if (reported_[event]) {
        return;
    }
    reported_[event] = true;
    Object* root = root_.get();
    const AnimationEvent& e = clip_->events[event];
    char at[32];
    std::snprintf(at, sizeof at, "%g s", static_cast<double>(e.time));
    root->world().log().line(clipLabel(*clip_, *root) + ": event '" + e.op + "' at " + at + ": " + why);
}

} // namespace furrow
