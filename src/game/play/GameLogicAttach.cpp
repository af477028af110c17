// The attach and detach buttons, the objective panel and its delayed closing requests.
//
// The buttons hand over to the implement behaviour of the driven tractor, reached through the
// tractor's TractorAddOnScript and its combinerCode reference. Those belong to the field work and
// are reached here by their registered names, so the level runs the same with or without them
// (a drone carries none).
#include "game/play/GameLogic.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/SharedFlags.h"

namespace furrowdale {

namespace {

// The component of a registered type on an object, by the type's name.
furrow::Component* componentNamed(const furrow::Object& o, std::string_view typeName) {
    const furrow::TypeInfo* type = furrow::TypeRegistry::instance().find(typeName);
    return type ? o.getComponent(*type) : nullptr;
}

// Runs a no-argument operation of the implement behaviour the vehicle's TractorAddOnScript points
// at; false when any link of that route is missing.
bool callImplement(furrow::Object* vehicle, std::string_view operation) {
    if (!vehicle) {
        return false;
    }
    furrow::Component* addOn = componentNamed(*vehicle, "TractorAddOnScript");
    if (!addOn) {
        return false;
    }
    const furrow::FieldInfo* link = addOn->type().findField("combinerCode");
    auto* implement = link && link->target ? dynamic_cast<furrow::Component*>(link->target(*addOn)) : nullptr;
    if (!implement) {
        return false;
    }
    const furrow::OperationInfo* op = implement->type().findOperation(operation);
    if (!op || op->arg != furrow::ArgKind::None) {
        return false;
    }
    op->call(*implement, {});
    return true;
}

void disableBoxCollider(const furrow::Ref<furrow::Object>& o) {
    if (!o) {
        return;
    }
    if (auto* box = o->getComponent<furrow::BoxCollider>()) {
        box->setEnabled(false);
    }
}

} // namespace

void GameLogic::AttachToTractor() {
    callImplement(vehicleObject(), "AttachCultivatorFunInCombiner");
    if (DEattachButton) {
        DEattachButton->setActive(false);
    }
}

void GameLogic::DeAttachToTractor() {
    callImplement(vehicleObject(), "DettahCultivatorFinInCombiner");
    disableBoxCollider(SceneObjToDEAttach);
}

void GameLogic::DelayTurnOff() {
    disableBoxCollider(SceneObjToAttach);
}

void GameLogic::ObjectivePanelClose() {
    if (CanvasAnimator) {
        CanvasAnimator->setEnabled(false);
    }
    if (attachButton) {
        attachButton->setActive(false);
    }
    if (objectivePanel) {
        objectivePanel->setActive(false);
    }
}

void GameLogic::ObjectivePanelCloseLater() {
    invoke("ForDelayDFun", 10.5f);
}

void GameLogic::ForDelayDFun() {
    if (objectivePanel) {
        objectivePanel->setActive(false);
    }
}

void GameLogic::ObjectivePanelCloseWhileWorking() {
    // A field finished during the 30 s does not call the request off.
    if (!world().classState<combinerScriptFlags>().onceTime) {
        invoke("ForDelayProgressBar", 30.0f);
    }
}

void GameLogic::ForDelayProgressBar() {
    if (objectivePanel) {
        objectivePanel->setActive(false);
    }
}

void GameLogic::ObjectivePanelCloseOnThirdLevels() {
    if (level() % 3 == 0 && objectivePanel) {
        objectivePanel->setActive(false);
    }
}

void GameLogic::DelayOfKenmaticOfheli() {
    const furrow::TypeInfo* heli = furrow::TypeRegistry::instance().find("HeliController");
    if (!heli) {
        return;
    }
    furrow::Object* found = world().activeScene().findFirst(
        [&](const furrow::Object& o) { return o.activeInHierarchy() && o.getComponent(*heli) != nullptr; });
    if (!found) {
        return;
    }
    if (auto* body = found->getComponent<furrow::Rigidbody>()) {
        body->isKinematic = false;
    }
}

} // namespace furrowdale
