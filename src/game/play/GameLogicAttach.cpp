// The attach and detach buttons, the objective panel and its delayed closing requests.
//
// The buttons hand over to the implement behaviour of the driven tractor (ImplementRoute.h). A
// vehicle without that route (a drone) leaves the level as it was: no button or zone changes.
#include "game/play/GameLogic.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/ImplementRoute.h"
#include "game/play/SharedFlags.h"

namespace furrowdale {

namespace {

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
    if (!callImplement(kTractorImplement, vehicleObject(), "AttachCultivatorFunInCombiner")) {
        return;
    }
    if (DEattachButton) {
        DEattachButton->setActive(false);
    }
}

void GameLogic::DeAttachToTractor() {
    if (!callImplement(kTractorImplement, vehicleObject(), "DettahCultivatorFinInCombiner")) {
        return;
    }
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
