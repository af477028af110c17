#include "app/autopilot/PathFollower.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace furrow::app {

namespace {

float len(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The nearest point to p on segment a-b, as a share of the way from a to b.
float shareAlong(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 ab = b - a;
    const float l2 = ab.x * ab.x + ab.y * ab.y;
    if (l2 < 1e-8f) {
        return 0;
    }
    const Vec2 ap = p - a;
    return std::clamp((ap.x * ab.x + ap.y * ab.y) / l2, 0.0f, 1.0f);
}

// How many segments ahead the vehicle may be found; further ones may pass close by on the
// other side of a turn and must not be taken for where it is.
constexpr std::size_t kSearchAhead = 4;
constexpr float kArrived = 1.5f;

} // namespace

void PathFollower::setPath(Path path) {
    path_ = std::move(path);
    segment_ = 0;
}

Aim PathFollower::aim(Vec2 position, float lookahead) {
    Aim out;
    if (path_.empty()) {
        out.finished = true;
        return out;
    }
    if (path_.size() == 1) {
        out.point = path_[0].at;
        out.speed = path_[0].speed;
        out.finished = len(position - out.point) < kArrived;
        return out;
    }
    // Where the vehicle is along the path now.
    std::size_t best = segment_;
    float bestShare = 0, bestDistance = 1e30f;
    const std::size_t last = std::min(path_.size() - 2, segment_ + kSearchAhead);
    for (std::size_t i = segment_; i <= last; ++i) {
        const float t = shareAlong(path_[i].at, path_[i + 1].at, position);
        const Vec2 onPath = path_[i].at + (path_[i + 1].at - path_[i].at) * t;
        const float d = len(position - onPath);
        if (d < bestDistance - 1e-4f) {
            best = i;
            bestShare = t;
            bestDistance = d;
        }
    }
    segment_ = best;

    // Walk the lookahead along the path from there.
    Vec2 at = path_[best].at + (path_[best + 1].at - path_[best].at) * bestShare;
    float left = lookahead;
    float speed = path_[best + 1].speed;
    std::size_t i = best;
    while (true) {
        const Vec2 next = path_[i + 1].at;
        const float d = len(next - at);
        if (d >= left || i + 2 >= path_.size()) {
            out.point = d >= left ? at + (next - at) * (left / std::max(d, 1e-6f)) : next;
            break;
        }
        left -= d;
        at = next;
        ++i;
        speed = std::min(speed, path_[i + 1].speed);
    }
    out.speed = speed;
    out.finished = best + 2 >= path_.size() && len(position - path_.back().at) < kArrived;
    return out;
}

float pursuitSteer(Vec2 position, Vec2 forward, Vec2 point, float wheelbase, float lockDegrees) {
    const Vec2 to = point - position;
    const float distance = len(to);
    if (distance < 1e-3f || lockDegrees <= 0) {
        return 0;
    }
    // Signed angle from the heading to the point; positive to the right (x right of z forward).
    const float crossY = forward.y * to.x - forward.x * to.y;
    const float dotFT = forward.x * to.x + forward.y * to.y;
    const float alpha = std::atan2(crossY, dotFT);
    // Behind the vehicle: full lock towards it.
    if (std::abs(alpha) > std::numbers::pi_v<float> / 2) {
        return alpha > 0 ? 1.0f : -1.0f;
    }
    const float curvature = 2 * std::sin(alpha) / distance;
    const float wheel = std::atan(wheelbase * curvature) * kRadToDeg;
    return std::clamp(wheel / lockDegrees, -1.0f, 1.0f);
}

} // namespace furrow::app
