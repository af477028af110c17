#pragma once
// Broadphase groups. Every static collider, trigger or not, carries the static bit, and no static
// mask contains it: hundreds of field pieces never pair with each other or with the ground.
// Triggers carry the trigger bit as well, so a kinematic body finds trigger zones but not the
// ground. A pair is only formed when each side's group is in the other's mask.

namespace furrow::groups {

inline constexpr int kDynamicBit = 1 << 0;
inline constexpr int kStaticBit = 1 << 1;
inline constexpr int kKinematicBit = 1 << 2;
inline constexpr int kTriggerBit = 1 << 4;
inline constexpr int kMovingBit = 1 << 5; // a trigger that rides on a rigid body
inline constexpr int kAll = -1;

struct Filter {
    int group;
    int mask;
};

inline constexpr Filter kStaticSolid{kStaticBit, kDynamicBit | kMovingBit};
inline constexpr Filter kStaticTrigger{kStaticBit | kTriggerBit, kDynamicBit | kKinematicBit | kMovingBit};
inline constexpr Filter kDynamic{kDynamicBit, kAll};
inline constexpr Filter kKinematic{kKinematicBit, kDynamicBit | kTriggerBit | kMovingBit};
inline constexpr Filter kMovingTrigger{kMovingBit | kTriggerBit, kAll};

} // namespace furrow::groups
