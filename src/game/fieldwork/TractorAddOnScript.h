#pragma once
// The companion behaviour of every drivable tractor: it links the vehicle to its implement
// behaviour (the level controller and the tutorial reach the implement through combinerCode),
// empties the damage bar when the scene starts, applies collision damage and ends the level at
// the finish.

#include "engine/core/Behaviour.h"
#include "game/play/SharedFlags.h"

namespace furrowdale {

class GameLogic;
class combinerScript;

class TractorAddOnScript : public furrow::Behaviour {
  public:
    float x = 0;
    float y = 0;
    float z = 0;
    furrow::Ref<combinerScript> combinerCode;
    bool onceTime = false;
    furrow::Ref<GameLogic> gamelogic;

    // Class-wide: cleared here when the scene starts and by the level controller's continue.
    static TractorAddOnScriptFlags& flags(furrow::World& world);

  protected:
    void start() override;
    void onTriggerEnter(furrow::Collider& other) override;
    void onCollisionEnter(const furrow::Collision& collision) override;
};

} // namespace furrowdale
