#pragma once
// Driving a ground vehicle as a player does, with the pedals and the steering axis: towards a
// point at a wanted speed (pure pursuit), stopping, and backing out when wedged against
// something. Shared by every player of a ground level (cultivation, harvest, transport).

#include "engine/core/Math.h"

namespace furrow {
class Vehicle;
class World;
} // namespace furrow

namespace furrow::app {

class Hands;

class GroundDriver {
  public:
    static constexpr float kStandstill = 1.5f; // km/h: slow enough to tap a button

    // Heads for `aim` (world x, z) at `speed` km/h.
    void drive(World& w, Hands& hands, Vehicle& vehicle, Vec2 aim, float speed);
    // Brakes to a standstill, keeping the wheels where they are.
    void stop(Hands& hands, Vehicle& vehicle);
    void reset();

  private:
    void pedals(Hands& hands, bool throttle, bool brake, float steer);

    // Getting unstuck: how long it has crawled while it wanted to go, and the backing-up left.
    float stuckFor_ = 0;
    float reverseFor_ = 0;
    float reverseSteer_ = 0;
};

// Small ground-plane helpers every player uses.
Vec2 ground(Vec3 v);
float groundDistance(Vec2 a, Vec2 b);

} // namespace furrow::app
