/*
 * Links a tractor's physics events to the level controller. start() must run first, because it
 * looks up the controller that the trigger and collision handlers use; without one, those
 * reactions are skipped.
 */
#include "game/fieldwork/TractorAddOnScript.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/fieldwork/CollisionDamage.h"
#include "game/fieldwork/Zones.h"
#include "game/fieldwork/combinerScript.h"
#include "game/play/GameLogic.h"

namespace furrowdale {

FURROW_TYPE(TractorAddOnScript) {
    t.field("x", &TractorAddOnScript::x);
    t.field("y", &TractorAddOnScript::y);
    t.field("z", &TractorAddOnScript::z);
    t.field("combinerCode", &TractorAddOnScript::combinerCode);
    t.field("onceTime", &TractorAddOnScript::onceTime);
    t.field("gamelogic", &TractorAddOnScript::gamelogic);
}

TractorAddOnScriptFlags& TractorAddOnScript::flags(furrow::World& world) {
    return world.classState<TractorAddOnScriptFlags>();
}

void TractorAddOnScript::start() {
    // The mark is class-wide, so starting one tractor clears it for the others as well.
    flags(world()).oncetime2 = false;
    gamelogic = world().findObjectOfType<GameLogic>();
    if (gamelogic && gamelogic->DamageImage) {
        gamelogic->DamageImage->setFillAmount(0);
    }
}

void TractorAddOnScript::onTriggerEnter(furrow::Collider& other) {
    furrow::Object& zone = other.object();
    if (zones::namedOrTagged(zone, zones::kFinish) && gamelogic) {
        gamelogic->ClearCanvasShow();
    }
    // Tested by name alone, so a tag with this word has no effect, unlike at the finish.
    if (zone.name() == zones::kAutoAttach) {
        if (gamelogic) {
            gamelogic->ObjectivePanelCloseOnThirdLevels();
        }
        // Stands outside the controller check, so the zone goes even when no controller was found.
        zone.destroy();
    }
}

void TractorAddOnScript::onCollisionEnter(const furrow::Collision&) {
    applyCollisionDamage(gamelogic.get(), flags(world()).oncetime2);
}

} // namespace furrowdale
