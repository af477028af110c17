#pragma once
// The companion behaviour of the truck in transport levels: no implement; it asks the level
// controller to close the objective panel soon after the start, applies collision damage and ends
// the level at the finish.

#include "engine/core/Behaviour.h"
#include "game/play/SharedFlags.h"

namespace furrowdale {

class GameLogic;

class TransportTruck : public furrow::Behaviour {
  public:
    furrow::Ref<GameLogic> gamemangager;

    // Seconds after the start at which the objective panel's close is requested.
    static constexpr float kObjectiveRequestSeconds = 8.0f;

    // Class-wide: cleared only by the level controller's continue, never at scene start.
    static TransportTruckFlags& flags(furrow::World& world);

    // The delayed request: asks the level controller to close the objective panel later.
    void RequestObjectivePanelClose();

  protected:
    void start() override;
    void onTriggerEnter(furrow::Collider& other) override;
    void onCollisionEnter(const furrow::Collision& collision) override;
};

} // namespace furrowdale
