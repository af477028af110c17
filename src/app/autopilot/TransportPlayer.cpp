/*
 * Drives a transport truck along the waypoints its guide arrow points out. When the arrow moves to
 * another index, play() lays a short path through the new target with bendPath(); on every frame
 * the path follower then turns the truck's position into an aim point and speed for the driver.
 * Without a target the truck is stopped.
 */
#include "app/autopilot/TransportPlayer.h"

#include "app/autopilot/Hands.h"
#include "app/autopilot/LevelScan.h"
#include "engine/core/World.h"
#include "engine/kit/DrivingKit.h"
#include "engine/kit/Vehicle.h"
#include "game/fieldwork/LookAtGuide.h"
#include "game/fieldwork/TransportTruck.h"
#include "game/play/GameLogic.h"

#include <algorithm>
#include <cmath>

namespace furrow::app {

namespace {

constexpr float kRoadSpeed = 18;  // km/h on the straights
constexpr float kBendSpeed = 6;   // km/h round a bend: the truck turns wide
constexpr float kSlowBefore = 14; // m before a bend
constexpr float kSlowAfter = 8;   // m into the next straight
constexpr float kLookahead = 6;
constexpr float kStraightDegrees = 20;

Vehicle* activeTruck(World& w) {
    DrivingKit* kit = DrivingKit::find(w);
    Vehicle* v = kit ? kit->activeVehicle() : nullptr;
    return v && v->object().getComponent<furrowdale::TransportTruck>() ? v : nullptr;
}

// Never goes past `to`: with 14 m asked and only 10 m between the points the result is `to`
// itself, so on a short leg the slowing point falls on the leg's start.
Vec2 towards(Vec2 from, Vec2 to, float metres) {
    const Vec2 d = to - from;
    const float l = std::sqrt(d.x * d.x + d.y * d.y);
    return l > metres ? from + d * (metres / l) : to;
}

// 0 is straight on and 180 doubles back: (0,0) to (0,10) to (10,10) gives 90. A leg of almost no
// length has no direction and counts as straight. The clamp keeps rounding from handing acos a
// value outside its domain.
float turnDegrees(Vec2 from, Vec2 bend, Vec2 next) {
    const Vec2 a = bend - from, b = next - bend;
    const float la = std::sqrt(a.x * a.x + a.y * a.y), lb = std::sqrt(b.x * b.x + b.y * b.y);
    if (la < 1e-3f || lb < 1e-3f) {
        return 0;
    }
    const float cosine = std::clamp((a.x * b.x + a.y * b.y) / (la * lb), -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / 3.14159265f;
}

} // namespace

Path bendPath(Vec2 from, Vec2 bend, const Vec2* next, float roadSpeed, float bendSpeed) {
    // A waypoint on a straight stretch is no bend.
    if (next && turnDegrees(from, bend, *next) < kStraightDegrees) {
        bendSpeed = roadSpeed;
    }
    // The follower takes the lowest speed within its lookahead, so on a long leg the truck is
    // asked to slow about 20 m before the bend, 14 here plus 6 of lookahead.
    Path path{{from, roadSpeed}, {towards(bend, from, kSlowBefore), roadSpeed}, {bend, bendSpeed}};
    if (next) {
        path.push_back({towards(bend, *next, kSlowAfter), bendSpeed});
        path.push_back({*next, roadSpeed});
    }
    return path;
}

bool TransportPlayer::wants(World& w) {
    return activeTruck(w) && levelLogic(w);
}

void TransportPlayer::reset() {
    following_ = false;
    // No waypoint has index -1, so the next play() with a target plans afresh.
    plannedFor_ = -1;
    road_.clear();
    driver_.reset();
}

std::string TransportPlayer::describe() const {
    return following_ ? "following the arrow" : "waiting";
}

void TransportPlayer::play(World& w, Hands& hands) {
    // Relies on wants() having held this frame, as the truck is dereferenced unchecked.
    Vehicle& truck = *activeTruck(w);
    auto* arrow = truck.object().getComponentInChildren<furrowdale::LookAtGuide>();
    following_ = arrow && arrow->RealTarget;
    if (!following_) {
        driver_.stop(hands, truck);
        return;
    }
    const Vec2 here = ground(truck.transform().position());
    if (arrow->index() != plannedFor_) {
        plannedFor_ = arrow->index();
        const auto& points = arrow->AllPoints;
        const auto at = [&](int i) -> const Object* {
            return i >= 0 && i < static_cast<int>(points.size()) ? points[static_cast<std::size_t>(i)].get()
                                                                 : nullptr;
        };
        // At index 0 there is no previous point and the path starts at the truck; at the last
        // index there is no next one and it ends at the target.
        const Object* previous = at(plannedFor_ - 1);
        const Object* next = at(plannedFor_ + 1);
        const Vec2 nextAt = next ? ground(next->transform().position()) : Vec2{};
        road_.setPath(bendPath(previous ? ground(previous->transform().position()) : here,
                               ground(arrow->RealTarget->transform().position()), next ? &nextAt : nullptr,
                               kRoadSpeed, kBendSpeed));
    }
    const Aim aim = road_.aim(here, kLookahead);
    driver_.drive(w, hands, truck, aim.point, aim.speed);
}

} // namespace furrow::app
