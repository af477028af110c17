/*
 * Turns trigger contacts into tutorial calls by comparing the touched object's name with a fixed
 * one, and registers the components' fields by name. The boarding handler looks the Tutorial up in
 * the world at the moment of contact, while the field handler uses its own reference and does
 * nothing when that is unset.
 */
#include "game/tutorial/TutorialTriggers.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/tutorial/Tutorial.h"

namespace furrowdale {

namespace {
constexpr std::string_view kBoardingZone = "InVehicle";
constexpr std::string_view kFieldMarker = "fieldindication";
} // namespace

FURROW_TYPE(TutorialThird) {
    t.field("ttt", &TutorialThird::ttt);
}

FURROW_TYPE(TutorialColliderForPlayer) {
    t.field("tutorialScript", &TutorialColliderForPlayer::tutorialScript);
    t.field("ButtonToInteractableFalse", &TutorialColliderForPlayer::ButtonToInteractableFalse);
}

FURROW_TYPE(Tutorial2) {}

void TutorialThird::onTriggerEnter(furrow::Collider& other) {
    furrow::Object& zone = other.object();
    if (zone.name() != kBoardingZone) {
        return;
    }
    // Switched off before the lookup, so the zone is spent even if no Tutorial is found.
    zone.setActive(false);
    if (auto* tutorial = world().findObjectOfType<Tutorial>()) {
        tutorial->TurningOnKitAndTurnOffThirdPErson();
    }
    zone.setActive(false);
}

void TutorialColliderForPlayer::onTriggerEnter(furrow::Collider& other) {
    if (other.object().name() == kFieldMarker && tutorialScript) {
        tutorialScript->InFieldEnter();
    }
}

} // namespace furrowdale
