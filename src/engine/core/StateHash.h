#pragma once

#include <cstdint>
#include <string>

namespace furrow {

class Scene;
class World;

// A hash of everything a run's outcome shows: every object's name, active flag and world pose,
// and every registered field of every component, over the active and persistent scenes. Golden
// runs compare it so that logic depending on frame timing shows up as a changed hash.
// Floats are rounded to 1e-4 so that the hash ignores noise below what the game can show.
std::uint64_t stateHash(World& world);
// The same material as text, one line per object, for finding where two runs part.
std::string stateDump(World& world);

} // namespace furrow
