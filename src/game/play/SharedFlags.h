#pragma once
// Class-wide flags of the field-work, vehicle and aircraft behaviours that the level controller
// and the guidance arrow read or clear. Each struct belongs to the class it is named after and lives in
// World::classState for one run; it is declared here so the controller and its owner share one
// definition. Owners add their other class-wide members to their own struct.

#include <array>

namespace furrowdale {

// combinerScript: the field of this scene is finished (blocks the 30-s objective-panel close),
// and the stage flags the guidance arrow reads: 0 implement attached, 1 field finished,
// 2 implement detached, 3 never set by combinerScript (the arrow waits there for good).
struct combinerScriptFlags {
    bool onceTime = false;
    std::array<bool, 4> eventbool{};
};

// The damage flags of the drivable vehicles: a respawn offer for damage has been made and not
// yet answered by a continue.
struct TractorAddOnScriptFlags {
    bool oncetime2 = false;
};
struct TransportTruckFlags {
    bool oncetime2 = false;
};
struct HarvesterTestFlags {
    bool oncetime2 = false;
    // The unloading spout is over the truck (set by ScriptForDropping).
    bool InTiggerOfDropSeed = false;
    // Stage flags the guidance arrow reads: 0 harvest finished, 1 grain dropping started, 2 never
    // set.
    std::array<bool, 3> eventbool{};
};
struct HeliControllerFlags {
    bool oncetime2 = false;
    // The field has been sprayed; the guidance arrow reads it.
    bool fildworkdoneonheli = false;
};

} // namespace furrowdale
