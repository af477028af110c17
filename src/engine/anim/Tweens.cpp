/*
 * Runs timed moves, turns and scalings of objects. The public calls all go through begin(), which
 * replaces whatever holds the same channel, records the object's present state as the start and
 * queues the tween. animate() then derives progress from the world clock and the start time, not
 * from summed steps, and drops a tween when it ends or its object is gone.
 */
#include "engine/anim/Tweens.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <algorithm>

namespace furrow {

namespace {
// Absorbs the rounding of summed frame times, so a tween of 1 s ends after ten 0.1 s frames.
constexpr double kTimeSlack = 1e-6;

float eased(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InOut:
        // Starts and ends with zero slope: t = 0.25 gives 0.156, t = 0.5 gives 0.5.
        return t * t * (3.0f - 2.0f * t);
    }
    return t;
}
} // namespace

// Kinds that write the same part of the transform share a channel, so moveLocal() replaces a
// running moveTo() instead of fighting it every frame.
TweenChannel Tweens::channelOf(Kind kind) {
    switch (kind) {
    case Kind::MoveWorld:
    case Kind::MoveLocal:
        return TweenChannel::Position;
    case Kind::RotateLocal:
    case Kind::LookAt:
        return TweenChannel::Rotation;
    case Kind::Scale:
        return TweenChannel::Scale;
    }
    return TweenChannel::Position;
}

void Tweens::moveTo(Object& object, Vec3 worldPosition, float seconds, Ease ease) {
    begin(object, Kind::MoveWorld, seconds, ease, worldPosition, {});
}

void Tweens::moveLocal(Object& object, Vec3 localPosition, float seconds, Ease ease) {
    begin(object, Kind::MoveLocal, seconds, ease, localPosition, {});
}

void Tweens::rotateLocal(Object& object, Vec3 eulerDegrees, float seconds, Ease ease) {
    begin(object, Kind::RotateLocal, seconds, ease, {}, Quat::euler(eulerDegrees));
}

void Tweens::lookAt(Object& object, Vec3 worldPoint, float seconds, Ease ease) {
    begin(object, Kind::LookAt, seconds, ease, worldPoint, {});
}

void Tweens::scaleTo(Object& object, Vec3 localScale, float seconds, Ease ease) {
    begin(object, Kind::Scale, seconds, ease, localScale, {});
}

void Tweens::begin(Object& object, Kind kind, float seconds, Ease ease, Vec3 to, Quat toQ) {
    cancel(object, channelOf(kind));
    // The start is the state right now, so a tween that replaces another carries on from where
    // that one had got to.
    const Transform& tr = object.transform();
    Tween tw{Ref<Object>(object), kind, ease, world_.time().time(), seconds, {}, to, {}, toQ};
    switch (kind) {
    case Kind::MoveWorld:
        tw.fromV = tr.position();
        break;
    case Kind::MoveLocal:
        tw.fromV = tr.localPosition();
        break;
    case Kind::RotateLocal:
        tw.fromQ = tr.localRotation();
        break;
    case Kind::LookAt:
        tw.fromQ = tr.rotation();
        break;
    case Kind::Scale:
        tw.fromV = tr.localScale();
        break;
    }
    // Takes effect within the call and is never queued, which also keeps animate() from dividing
    // by a zero duration.
    if (seconds <= 0) {
        finish(tw);
        return;
    }
    tweens_.push_back(tw);
}

void Tweens::apply(Tween& tw, float t) {
    Transform& tr = tw.target->transform();
    switch (tw.kind) {
    case Kind::MoveWorld:
        tr.setPosition(lerp(tw.fromV, tw.toV, t));
        break;
    case Kind::MoveLocal:
        tr.setLocalPosition(lerp(tw.fromV, tw.toV, t));
        break;
    case Kind::RotateLocal:
        tr.setLocalRotation(slerp(tw.fromQ, tw.toQ, t));
        break;
    case Kind::LookAt: {
        // The direction is worked out anew each step, so the turn still ends on the point if the
        // object is moving. On the point itself there is no direction, and the rotation is left as
        // it is.
        Vec3 dir = tw.toV - tr.position();
        if (length(dir) > 1e-6f) {
            tr.setRotation(slerp(tw.fromQ, Quat::lookRotation(dir), t));
        }
        break;
    }
    case Kind::Scale:
        tr.setLocalScale(lerp(tw.fromV, tw.toV, t));
        break;
    }
}

void Tweens::finish(Tween& tw) {
    // The exact target, not the end of an interpolation.
    Transform& tr = tw.target->transform();
    switch (tw.kind) {
    case Kind::MoveWorld:
        tr.setPosition(tw.toV);
        break;
    case Kind::MoveLocal:
        tr.setLocalPosition(tw.toV);
        break;
    case Kind::RotateLocal:
        tr.setLocalRotation(tw.toQ);
        break;
    case Kind::LookAt:
        tr.lookAt(tw.toV);
        break;
    case Kind::Scale:
        tr.setLocalScale(tw.toV);
        break;
    }
}

// Leaves the object as the last step set it; it does not jump to the target.
void Tweens::cancel(const Object& object) {
    std::erase_if(tweens_, [&](const Tween& tw) { return tw.target == &object; });
}

void Tweens::cancel(const Object& object, TweenChannel channel) {
    std::erase_if(tweens_,
                  [&](const Tween& tw) { return tw.target == &object && channelOf(tw.kind) == channel; });
}

bool Tweens::isRunning(const Object& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& tw) { return tw.target == &object; });
}

bool Tweens::isRunning(const Object& object, TweenChannel channel) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& tw) {
        return tw.target == &object && channelOf(tw.kind) == channel;
    });
}

std::size_t Tweens::runningCount() const {
    // Tweens of destroyed objects stay queued until the next animate(), so they are left out of
    // the count.
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const Tween& tw) { return static_cast<bool>(tw.target); }));
}

void Tweens::animate(World& world, float deltaTime) {
    if (deltaTime <= 0) {
        return;
    }
    const double now = world.time().time();
    // Transform writes call no game code, so the list cannot change while it is walked.
    std::erase_if(tweens_, [&](Tween& tw) {
        // Must come first, because finish() and apply() use the target unchecked.
        if (!tw.target) {
            return true;
        }
        double elapsed = now - tw.start;
        if (elapsed + kTimeSlack >= tw.duration) {
            finish(tw);
            return true;
        }
        apply(tw, eased(tw.ease, static_cast<float>(elapsed / tw.duration)));
        return false;
    });
}

} // namespace furrow
