#pragma once
// Class-wide flags of the field-work, vehicle and aircraft behaviours that the level controller
// reads or clears. Each struct belongs to the class it is named after and lives in
// World::classState for one run; it is declared here so the controller and its owner share one
// definition. Owners add their other class-wide members to their own struct.

namespace furrowdale {

// combinerScript: the field of this scene is finished (blocks the 30-s objective-panel close).
struct combinerScriptFlags {
    bool onceTime = false;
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
};
struct HeliControllerFlags {
    bool oncetime2 = false;
};

} // namespace furrowdale
