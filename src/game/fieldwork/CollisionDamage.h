#pragma once
// The collision-damage rule of the driven vehicles: every collision, whatever it hits, adds 0.05
// to the level controller's damage bar (kept within 0..1, so the 20th collision fills it). A full
// bar stores the respawn reason "wrecked" and opens the respawn offer, once, until the owning
// class's flag is cleared again.

namespace furrowdale {

class GameLogic;

inline constexpr float kDamagePerCollision = 0.05f;

// `oncetime2` is the class-wide flag of the vehicle's class.
void applyCollisionDamage(GameLogic* logic, bool& oncetime2);

} // namespace furrowdale
