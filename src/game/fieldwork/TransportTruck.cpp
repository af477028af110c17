/*
 * Passes a truck's start, finish and collisions on to the level controller. The controller is not
 * looked up here: gamemangager has to be filled in from outside, and the panel request and the
 * finish are skipped while it is null.
 */
#include "game/fieldwork/TransportTruck.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/fieldwork/CollisionDamage.h"
#include "game/fieldwork/Zones.h"
#include "game/play/GameLogic.h"

namespace furrowdale {

FURROW_TYPE(TransportTruck) {
    t.field("gamemangager", &TransportTruck::gamemangager);
    t.op("RequestObjectivePanelClose", &TransportTruck::RequestObjectivePanelClose);
}

TransportTruckFlags& TransportTruck::flags(furrow::World& world) {
    return world.classState<TransportTruckFlags>();
}

void TransportTruck::start() {
    // The string is the name the method is registered under above, so renaming one means renaming
    // the other.
    invoke("RequestObjectivePanelClose", kObjectiveRequestSeconds);
}

void TransportTruck::RequestObjectivePanelClose() {
    if (gamemangager) {
        gamemangager->ObjectivePanelCloseLater();
    }
}

void TransportTruck::onTriggerEnter(furrow::Collider& other) {
    if (zones::namedOrTagged(other.object(), zones::kFinish)) {
        world().log().line("in lastdrive");
        if (gamemangager) {
            gamemangager->ClearCanvasShow();
        }
    }
}

void TransportTruck::onCollisionEnter(const furrow::Collision&) {
    applyCollisionDamage(gamemangager.get(), flags(world()).oncetime2);
}

} // namespace furrowdale
