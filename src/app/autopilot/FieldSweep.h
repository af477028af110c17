#pragma once
// The autopilot's plan for working a field: in through the entry gate, then up and down lanes one
// implement width apart, turning in the headland. Lanes are taken out of order, each far enough
// from the last for the tractor to turn into it in one sweep. Plain geometry on the ground plane
// (x, z), so it can be tested without a world.

#include "engine/core/Math.h"

#include <vector>

namespace furrow::app {

struct PathPoint {
    Vec2 at;     // world x, z
    float speed; // km/h wanted on the way to this point
};
using Path = std::vector<PathPoint>;

struct SweepSettings {
    float laneSpeed = 11;
    float turnSpeed = 7;
    float approachSpeed = 10;
    // Narrower lane gaps need a loop in the headland.
    float minTurnDiameter = 9;
    // How far beyond the pieces a lane runs before it turns.
    float overrun = 2;
    // Where the approach to the gate starts, in front of it.
    float approachDistance = 8;
    // Lanes this far apart across the field (a machine wider than the pieces' spacing); 0: a
    // lane through every column of pieces.
    float laneWidth = 0;
};

// The pieces still to work (their centres), the entry gate and where the vehicle is. With
// `throughGate` the path first lines up in front of the gate and passes it; otherwise it starts
// at the lane nearest the vehicle. Empty when there are no pieces.
Path planSweep(const std::vector<Vec2>& pieces, Vec2 gate, bool throughGate, Vec2 from,
               const SweepSettings& settings = {});

// The order in which lanes (by their place across the field, sorted) are worked, starting with
// `first`: each next lane the nearest of those at least `minGap` away, else the nearest left.
std::vector<int> laneOrder(const std::vector<float>& lanes, int first, float minGap);

} // namespace furrow::app
