/*
 * Runs two independent jobs. Trigger events from the truck's loading zone set and clear a flag
 * kept in HarvesterTest's class-wide state, so the value outlasts the event and can be read
 * elsewhere. Separately, update() logs that flag and then follows the parent object.
 */
#include "game/fieldwork/ScriptForDropping.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/fieldwork/HarvesterTest.h"
#include "game/fieldwork/Zones.h"

#include <string>

namespace furrowdale {

FURROW_TYPE(ScriptForDropping) {
    t.field("Initialpos", &ScriptForDropping::Initialpos);
}

void ScriptForDropping::start() {
    Initialpos = transform().position();
}

void ScriptForDropping::update() {
    furrow::World& w = world();
    const bool over = HarvesterTest::flags(w).InTiggerOfDropSeed;
    w.log().line(std::string(kLogLine) + (over ? "True" : "False"));
    if (furrow::Object* parent = object().parent()) {
        const furrow::Transform& p = parent->transform();
        // Both values overwrite the object's own placement, so an offset given to it under its
        // parent does not survive the frame.
        transform().setPosition(p.position());
        transform().setRotation(p.rotation());
    }
}

void ScriptForDropping::onTriggerEnter(furrow::Collider& other) {
    if (zones::namedOrTagged(other.object(), zones::kTruckZone)) {
        HarvesterTest::flags(world()).InTiggerOfDropSeed = true;
    }
}

void ScriptForDropping::onTriggerExit(furrow::Collider& other) {
    if (zones::namedOrTagged(other.object(), zones::kTruckZone)) {
        HarvesterTest::flags(world()).InTiggerOfDropSeed = false;
    }
}

} // namespace furrowdale
