/*
 * Reacts to what the carrying object touches, choosing by the other object's tag. Triggers lead to
 * stopHere for a finish point or to pickupEffect and removal for pickups and checkpoints, while
 * solid collisions matter only for barriers, which share stopHere.
 */
#include "game/play/LoadRestart.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace furrowdale {

FURROW_TYPE(LoadRestart) {
    t.field("EffectPArticle", &LoadRestart::EffectPArticle);
    t.field("EffectPArticleTemp", &LoadRestart::EffectPArticleTemp);
}

void LoadRestart::stopHere() {
    // Collider and body are looked up separately, so an object with just one of them still gets
    // that half.
    if (auto* box = object().getComponent<furrow::BoxCollider>()) {
        box->setEnabled(false);
    }
    if (auto* body = object().getComponent<furrow::Rigidbody>()) {
        body->setConstraints(furrow::FreezePosition);
    }
}

void LoadRestart::pickupEffect(const furrow::Object& touched) {
    if (!EffectPArticle) {
        return;
    }
    furrow::Object& copy = world().instantiate(*EffectPArticle);
    EffectPArticleTemp = &copy;
    copy.transform().setPosition(touched.transform().position());
    EffectPArticle->setActive(true);
}

void LoadRestart::onTriggerEnter(furrow::Collider& other) {
    furrow::Object& touched = other.object();
    const std::string& tag = touched.tag();
    if (tag == "Finish_Point") {
        stopHere();
    }
    if (tag == "coins" || tag == "fUEL") {
        // The effect copies the position of the touched object, so it has to run before the
        // destroy.
        pickupEffect(touched);
        touched.destroy();
    }
    if (tag == "CheckPoint") {
        pickupEffect(touched);
        world().log().line("col" + touched.name());
        touched.destroy();
    }
}

void LoadRestart::onCollisionEnter(const furrow::Collision& collision) {
    if (collision.object && collision.object->tag() == "Barrier") {
        stopHere();
    }
}

} // namespace furrowdale
