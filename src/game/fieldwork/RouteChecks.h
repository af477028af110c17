#pragma once
// What a guidance route must give for its level to be winnable as the arrow leads it: stop points
// that lie on the route, and a last waypoint over the finish. An arrow without a route (on a
// vehicle that is only shown) is not checked.

#include "engine/core/TypeRegistry.h"

namespace furrowdale {

class LookAtGuide;

// Each stop point that the arrow's mode reads names a waypoint of the route.
void checkStopPoints(const LookAtGuide& guide, furrow::DataFaults& faults);
// The route's last waypoint lies over a finish trigger (named or tagged "lastdrive") of its scene.
void checkRouteEndsAtFinish(const LookAtGuide& guide, furrow::DataFaults& faults);

} // namespace furrowdale
