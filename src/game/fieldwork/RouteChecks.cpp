/*
 * Checks a guidance route against its scene and reports what does not fit as data faults, changing
 * nothing. One check compares the stop points with the route's length; the other looks for a
 * finish trigger under the last waypoint, using overFinish to test each candidate. Both skip an
 * empty route.
 */
#include "game/fieldwork/RouteChecks.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "game/fieldwork/LookAtGuide.h"
#include "game/fieldwork/Zones.h"

#include <cmath>

namespace furrowdale {

namespace {

// How far outside a finish trigger's footprint a waypoint may stand and still count as over it:
// the arrow touches the waypoint before the vehicle is at its centre.
constexpr float kFinishSlack = 2.0f;

// Works in the finish's local space, so a turned box is handled too. Height is ignored, and one
// matching trigger box is enough.
bool overFinish(const furrow::Object& finish, furrow::Vec3 point) {
    for (const auto& c : finish.components()) {
        const auto* box = dynamic_cast<const furrow::BoxCollider*>(c.get());
        if (!box || !box->isTrigger()) {
            continue;
        }
        const furrow::Vec3 local = finish.transform().inverseTransformPoint(point) - box->center();
        const furrow::Vec3 scale = finish.transform().lossyScale();
        // The slack is in world units and the box size is local, hence the division: size 4 at
        // scale 2 gives 2 + 2/2 = 3 local, which is 6 in the world. The lower bound avoids
        // dividing by a zero scale.
        const float halfX = box->size().x / 2 + kFinishSlack / std::max(std::abs(scale.x), 1e-3f);
        const float halfZ = box->size().z / 2 + kFinishSlack / std::max(std::abs(scale.z), 1e-3f);
        if (std::abs(local.x) <= halfX && std::abs(local.z) <= halfZ) {
            return true;
        }
    }
    return false;
}

} // namespace

void checkStopPoints(const LookAtGuide& guide, furrow::DataFaults& faults) {
    if (guide.AllPoints.empty()) {
        return; // no route: an arrow on a vehicle that is only shown (the yard, the menus)
    }
    // Entries beyond what the mode reads are not checked, and a list that is too short is not read
    // past its end.
    const std::size_t used = std::min(stopPointsNeeded(guide.mode()), guide.toStopPoint.size());
    const int last = static_cast<int>(guide.AllPoints.size()) - 1;
    for (std::size_t i = 0; i < used; ++i) {
        const int stop = guide.toStopPoint[i];
        if (stop < 0 || stop > last) {
            faults.fault("toStopPoint", "stop point " + std::to_string(i) + " is waypoint " +
                                            std::to_string(stop) + ", past the route's end (waypoints 0 to " +
                                            std::to_string(last) + "): the arrow would never wait there");
        }
    }
}

void checkRouteEndsAtFinish(const LookAtGuide& guide, furrow::DataFaults& faults) {
    if (guide.AllPoints.empty()) {
        return;
    }
    const auto& end = guide.AllPoints.back();
    if (!end) {
        return; // reported as an empty waypoint
    }
    const furrow::Vec3 at = end->transform().position();
    bool anyFinish = false;
    // The search goes on past finishes that are elsewhere. anyFinish records that at least one was
    // met, so the message can tell a misplaced finish from a scene without one.
    const furrow::Object* over = guide.object().scene().findFirst([&](const furrow::Object& o) {
        if (!zones::namedOrTagged(o, zones::kFinish)) {
            return false;
        }
        anyFinish = true;
        return overFinish(o, at);
    });
    if (!over) {
        faults.fault("AllPoints", "the route ends at waypoint '" + end->path() +
                                      "', which is over no finish (" +
                                      (anyFinish ? "no trigger named or tagged \"lastdrive\" there"
                                                 : "the scene has no trigger named or tagged \"lastdrive\"") +
                                      ")");
    }
}

} // namespace furrowdale
