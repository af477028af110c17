#pragma once
// Pure pursuit along a path on the ground plane: where to aim (a point a lookahead distance
// further along the path than the vehicle) and how fast to go (the slowest speed wanted between
// here and that point, so the vehicle slows before a turn rather than in it).

#include "app/autopilot/FieldSweep.h"

namespace furrow::app {

struct Aim {
    Vec2 point;
    float speed = 0; // km/h
    bool finished = false;
};

class PathFollower {
  public:
    void setPath(Path path);
    void clear() { path_.clear(); }
    bool empty() const { return path_.empty(); }
    const Path& path() const { return path_; }

    // Moves on along the path as the vehicle does; `lookahead` in metres.
    Aim aim(Vec2 position, float lookahead);

  private:
    Path path_;
    std::size_t segment_ = 0; // the path segment the vehicle is on, from point segment_ on
};

// The steering input (-1 left .. 1 right) that puts a vehicle at `position`, heading along
// `forward`, on an arc through `point`; wheelbase in metres, lock in degrees.
float pursuitSteer(Vec2 position, Vec2 forward, Vec2 point, float wheelbase, float lockDegrees);

} // namespace furrow::app
