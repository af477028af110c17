#pragma once
// The driving kit's active player vehicle as the field work needs it: where it is, putting it
// somewhere else and stopping it dead. Every call is a no-op when there is no player vehicle.

#include "engine/core/Math.h"

namespace furrow {
class Object;
class World;
} // namespace furrow

namespace furrowdale {

furrow::Object* playerVehicle(furrow::World& world);
// Moves the vehicle to a world position, its rotation unchanged.
void placePlayerVehicle(furrow::World& world, furrow::Vec3 position);
// Its speed value becomes 0: no more travel or spin.
void stopPlayerVehicle(furrow::World& world);

} // namespace furrowdale
