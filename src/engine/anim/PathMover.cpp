/*
 * Steps an object toward its target point by speed times dt, carrying the distance left over at a
 * reached point into the next leg. The point list is rebuilt for each step, so waypoints may move
 * in between. Only the target index and the paused and arrived flags persist, and arrival holds
 * until restart() clears it.
 */
#include "engine/anim/PathMover.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace furrow {

FURROW_TYPE(PathMover) {
    t.field("points", &PathMover::points);
    t.field("waypoints", &PathMover::waypoints);
    t.field("speed", &PathMover::speed);
    t.field("loop", &PathMover::loop);
    t.field("faceAlong", &PathMover::faceAlong);
    t.op("Pause", &PathMover::pause);
    t.op("Resume", &PathMover::resume);
    t.op("Restart", &PathMover::restart);
}

std::vector<Vec3> PathMover::path() const {
    if (waypoints.empty()) {
        return points;
    }
    // If every waypoint is gone the result is empty, with no fallback to `points`, and advance()
    // then leaves the object alone.
    std::vector<Vec3> out;
    for (const auto& w : waypoints) {
        if (Object* o = w.get()) {
            out.push_back(o->transform().position());
        }
    }
    return out;
}

void PathMover::restart() {
    run_->target = 0;
    run_->arrived = false;
}

void PathMover::advance(float dt) {
    if (dt <= 0 || run_->paused || run_->arrived || speed <= 0) {
        return;
    }
    const std::vector<Vec3> path = this->path();
    if (path.empty()) {
        return;
    }
    float perimeter = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        perimeter += distance(path[i], path[(i + 1) % path.size()]);
    }
    Transform& tr = transform();
    Vec3 at = tr.position();
    Vec3 heading{};
    // The list may have shrunk since the last step: index 4 on a path of 3 points becomes 1.
    std::size_t target = run_->target % path.size();
    float remaining = speed * dt;
    // Each pass reaches a point or uses up the step; whole rounds are cut off once on the path.
    for (std::size_t pass = 0; pass <= path.size() + 1 && remaining > 0; ++pass) {
        Vec3 to = path[target];
        float d = distance(at, to);
        if (d > 1e-6f) {
            heading = to - at;
        }
        if (d > remaining) {
            at = at + (to - at) * (remaining / d);
            remaining = 0;
            break;
        }
        at = to;
        remaining -= d;
        if (target + 1 < path.size()) {
            ++target;
        } else if (loop) {
            target = 0;
        } else {
            run_->arrived = true;
            break;
        }
        // With a perimeter of 40 and 95 left, 15 remain, so a long step needs no more passes than
        // a short one.
        if (loop && perimeter > 1e-6f && remaining >= perimeter) {
            remaining = std::fmod(remaining, perimeter);
        }
    }
    run_->target = target;
    tr.setPosition(at);
    if (faceAlong && length(heading) > 1e-6f) {
        tr.setRotation(Quat::lookRotation(heading));
    }
}

} // namespace furrow
