/*
 * Leads the player along a route of waypoints with an arrow. start aims at waypoint 0 and update
 * turns the arrow a little each frame. While the arrow touches a collider, checkStage first sets
 * MovetoNext from the stage flags that other behaviours share through the world, and advance then
 * moves to the next waypoint if that allows it. The index held here, the waypoint names and the
 * order of AllPoints must agree, which the scene data check verifies.
 */
#include "game/fieldwork/LookAtGuide.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/fieldwork/RouteChecks.h"
#include "game/fieldwork/Zones.h"
#include "game/play/SharedFlags.h"

#include <algorithm>
#include <charconv>

namespace furrowdale {

namespace {

// Collects every mismatch as a fault instead of stopping at the first, so one run shows them all.
void checkSceneData(const LookAtGuide& g, furrow::DataFaults& faults) {
    const std::size_t need = stopPointsNeeded(g.mode());
    if (g.toStopPoint.size() < need) {
        faults.fault("toStopPoint", "this route's mode needs " + std::to_string(need) + " stop points, has " +
                                        std::to_string(g.toStopPoint.size()));
    }
    for (std::size_t i = 0; i < g.AllPoints.size(); ++i) {
        const auto& p = g.AllPoints[i];
        if (!p) {
            faults.fault("AllPoints", "waypoint " + std::to_string(i) + " is empty");
            continue;
        }
        if (p->tag() != zones::kWaypointTag) {
            faults.fault("AllPoints", "waypoint " + std::to_string(i) + " ('" + p->path() + "') is tagged '" +
                                          p->tag() + "', not '" + std::string(zones::kWaypointTag) + "'");
        }
        // An unreadable name gives an empty optional, which differs from any index and is reported
        // as well. The number is compared, not the text, so \"03\" passes at index 3.
        if (waypointIndex(p->name()) != static_cast<int>(i)) {
            faults.fault("AllPoints", "waypoint " + std::to_string(i) + " ('" + p->path() +
                                          "') must be named by its index, \"" + std::to_string(i) + "\"");
        }
    }
    checkStopPoints(g, faults);
    checkRouteEndsAtFinish(g, faults);
}

} // namespace

FURROW_TYPE(LookAtGuide) {
    t.field("RealTarget", &LookAtGuide::RealTarget);
    t.field("AllPoints", &LookAtGuide::AllPoints);
    t.field("toStopPoint", &LookAtGuide::toStopPoint);
    t.field("MovetoNext", &LookAtGuide::MovetoNext);
    t.field("IsItHelil", &LookAtGuide::IsItHelil);
    t.field("IsItHarvest", &LookAtGuide::IsItHarvest);
    t.field("transportlevel", &LookAtGuide::transportlevel);
    t.check(&checkSceneData);
}

GuideMode guideModeOf(bool IsItHelil, bool IsItHarvest, bool transportlevel) {
    if (IsItHelil) {
        return IsItHarvest ? GuideMode::Harvest : GuideMode::Aircraft;
    }
    if (IsItHarvest) {
        return GuideMode::Harvest;
    }
    return transportlevel ? GuideMode::Transport : GuideMode::Cultivation;
}

// Transport needs none because checkStage lets that mode move on whatever the stop points say.
std::size_t stopPointsNeeded(GuideMode mode) {
    switch (mode) {
    case GuideMode::Cultivation:
        return 4;
    case GuideMode::Harvest:
        return 2;
    case GuideMode::Aircraft:
        return 1;
    case GuideMode::Transport:
        return 0;
    }
    return 0;
}

// The whole name must be used up: \"3a\" stops at the letter and is refused, as are an empty name
// and a number too large for int. A minus sign is accepted, so \"-1\" gives -1.
std::optional<int> waypointIndex(std::string_view name) {
    int n = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, n);
    if (name.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return n;
}

void LookAtGuide::start() {
    a = 0;
    RealTarget = AllPoints.empty() ? nullptr : AllPoints[0].get();
}

void LookAtGuide::update() {
    if (!RealTarget) {
        return;
    }
    // Each frame the arrow makes the step that a fresh 1-s turn towards the target would make in
    // that frame, so it keeps turning smoothly after a moving vehicle and a changing target. (A
    // tween begun anew every frame would never get past its first instant.)
    furrow::Transform& tr = transform();
    const furrow::Vec3 toTarget = RealTarget->transform().position() - tr.position();
    // On top of the target there is no direction to look in, so the arrow keeps its rotation.
    if (furrow::length(toTarget) < 1e-4f) {
        return;
    }
    // A frame of 0.02 s turns the arrow by 2 percent of the angle still left, so the turn slows as
    // it closes in. The cap keeps a frame longer than a second from turning past the target.
    const float share = std::min(1.0f, world().time().deltaTime() / kTurnSeconds);
    tr.setRotation(furrow::slerp(tr.rotation(), furrow::Quat::lookRotation(toTarget), share));
}

void LookAtGuide::onTriggerStay(furrow::Collider& other) {
    // This has to come before the test of MovetoNext, which would otherwise hold the answer of an
    // earlier contact. Handling the stay event lets an arrow waiting inside a waypoint leave as
    // soon as the stage flag turns true.
    checkStage();
    furrow::Object& touched = other.object();
    if (touched.tag() == zones::kWaypointTag && MovetoNext) {
        advance(touched);
    }
}

// An entry missing from toStopPoint counts as not reached, so a short list means fewer waits, not
// a read past its end.
bool LookAtGuide::atStopPoint(std::size_t entry) const {
    return entry < toStopPoint.size() && a == toStopPoint[entry];
}

void LookAtGuide::checkStage() {
    furrow::World& w = world();
    auto& field = w.classState<combinerScriptFlags>().eventbool;
    const GuideMode m = mode();
    switch (m) {
    case GuideMode::Cultivation:
    case GuideMode::Transport:
        // The first match decides: if two entries name the same waypoint, the lower entry's flag
        // is the one waited for.
        if (atStopPoint(0)) {
            MovetoNext = field[0];
        } else if (atStopPoint(1)) {
            MovetoNext = field[1];
        } else if (atStopPoint(2)) {
            MovetoNext = field[2];
        } else if (atStopPoint(3)) {
            MovetoNext = field[3];
        } else {
            MovetoNext = true;
        }
        break;
    case GuideMode::Harvest: {
        const auto& harvest = w.classState<HarvesterTestFlags>().eventbool;
        if (atStopPoint(0)) {
            MovetoNext = harvest[0];
        } else if (atStopPoint(1)) {
            MovetoNext = harvest[1];
        } else {
            MovetoNext = true;
        }
        break;
    }
    case GuideMode::Aircraft:
        // Away from its stop point an aircraft keeps the MovetoNext it already had, unlike the
        // other modes, which set it to true.
        if (atStopPoint(0)) {
            MovetoNext = w.classState<HeliControllerFlags>().fildworkdoneonheli;
        }
        break;
    }
    // A transport level never waits, and counts its field stages as done.
    if (m == GuideMode::Transport || (m == GuideMode::Aircraft && transportlevel)) {
        MovetoNext = true;
        field[0] = field[1] = field[2] = true;
    }
}

// The next index comes from the touched waypoint's name, not from the current index: touching
// waypoint 5 while heading for 2 leads on to 6.
void LookAtGuide::advance(furrow::Object& waypoint) {
    if (AllPoints.empty()) {
        return;
    }
    const int last = static_cast<int>(AllPoints.size()) - 1;
    if (a < last) {
        auto n = waypointIndex(waypoint.name());
        if (!n) {
            world().log().line("LookAtGuide: waypoint '" + waypoint.path() +
                               "' is not named by its index; the arrow stays on waypoint " +
                               std::to_string(a));
            return;
        }
        // A waypoint named beyond the route leads to its end.
        a = std::clamp(*n + 1, 0, last);
        if (AllPoints[static_cast<std::size_t>(a)]) {
            AllPoints[static_cast<std::size_t>(a)]->setActive(true);
        }
    }
    // At the last waypoint the index stays put, so the arrow keeps pointing there although the
    // object is then hidden. An empty entry makes the target null, and update stops turning.
    RealTarget = AllPoints[static_cast<std::size_t>(a)].get();
    waypoint.setActive(false);
    // Hides waypoints that were skipped as well, so they cannot be touched later and send the
    // arrow back.
    for (int i = 0; i < a; ++i) {
        if (const auto& p = AllPoints[static_cast<std::size_t>(i)]) {
            p->setActive(false);
        }
    }
}

} // namespace furrowdale
