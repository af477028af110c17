// The stages of the field work: mounting the implement, counting the field pieces, finishing the
// field and leaving the implement at the detach place.
#include "engine/anim/TrailRenderer.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/fieldwork/FieldProgress.h"
#include "game/fieldwork/PlayerVehicle.h"
#include "game/fieldwork/combinerScript.h"
#include "game/play/GameLogic.h"
#include "game/scenery/RoataionScript.h"

namespace furrowdale {

namespace {

void setShown(const furrow::Ref<furrow::Object>& o, bool shown) {
    if (o) {
        o->setActive(shown);
    }
}

// Status messages of the level controller, by stage.
constexpr std::size_t kMsgAttached = 1;
constexpr std::size_t kMsgFieldFinished = 2;
constexpr std::size_t kMsgDetached = 3;

} // namespace

// Mounts the implement, provided the vehicle is in the attach zone. The steps on the controller's
// objects are skipped without a controller, but the implement's own state still changes.
void combinerScript::AttachCultivatorFunInCombiner() {
    if (!InAttachTriggerStayBool) {
        return;
    }
    GameLogic* g = gamemangager.get();
    if (g) {
        playOnce(g->AttachSoundClip);
    }
    flags(world()).eventbool[0] = true;
    if (g) {
        setShown(g->CultivatorToOnOff, false);
        setShown(g->FieldIndication, true);
    }
    setContactBox(true);
    restartScreenFade();
    setStatus(kMsgAttached);
    setShown(HalObj, true);
    // This is the zone remembered by the trigger handlers, not a fixed reference.
    setShown(TempCultivatorColider, false);
    // The zone just went away under the vehicle, which gets no word of leaving it: without this
    // a second press would mount the implement again.
    InAttachTriggerStayBool = false;
    if (g) {
        setShown(g->LevelProgressCheck, true);
        setShown(g->attachButton, false);
    }
    // From here on field pieces count, the entry gate responds and onTriggerStay() no longer
    // offers the attach button.
    IsMachineAttached = true;
    setArrowShown(true);
    tutorialResumes();
}

void combinerScript::countFieldPiece(Object& piece) {
    // Switched off first so that the same piece cannot be counted twice.
    piece.setActive(false);
    ++counterOfProgress;
    GameLogic* g = gamemangager.get();
    // Without a controller both factors are 0, and the counter still goes up.
    const float rate = g ? g->MultiplyForPercentage : 0.0f;
    const float booster = g ? g->Booster : 0.0f;
    PercentageProgress = field::percentage(rate, booster, counterOfProgress);
    if (g && g->ProgressBar) {
        // The bar takes a fraction, so progress at half of kFull fills it to 0.5.
        g->ProgressBar->setFillAmount(PercentageProgress / field::kFull);
    }
    if (!field::finished(PercentageProgress)) {
        return;
    }
    if (g) {
        setShown(g->AllTriigerForProgrss, false);
    }
    // Pins the value to exactly kFull, in case the last piece carried it past that; the bar is
    // likewise set to exactly 1 below.
    PercentageProgress = field::kFull;
    FieldWorkDone();
    // Closes the counting: onTriggerEnter() tests this mark before it passes on another piece.
    flags(world()).onceTime = true;
    if (g && g->ProgressBar) {
        g->ProgressBar->setFillAmount(1);
    }
    if (tutorialCode.present()) {
        tutorialCode.call("filedWorkDoneInTutorial");
    }
}

// Ends the work stage wherever the vehicle happens to be: the implement is raised and the effects
// stop without waiting for the exit gate. It is also a registered operation, and it does not set
// onceTime itself; countFieldPiece() does that after the call.
void combinerScript::FieldWorkDone() {
    GameLogic* g = gamemangager.get();
    if (g) {
        playOnce(g->EventHapeningclip);
    }
    flags(world()).eventbool[1] = true;
    if (tutorialCode.running()) {
        tutorialCode.setShown("DeattachytutorialObj", true);
        tutorialCode.call("NowDeattachTrtactorMsg");
    }
    setArrowShown(true);
    if (g && g->fieldMeshRendrer) {
        furrow::Material& look = g->fieldMeshRendrer->ownMaterial();
        look.mainTexture = g->CultivatedTexture;
        look.textureScale = {10, 10};
    }
    restartScreenFade();
    if (g) {
        setShown(g->SceneObjToDEAttach, true);
    }
    turnPivot(kRaisedPitch);
    if (g) {
        setShown(g->FieldIndication, false);
    }
    for (const auto& effect : Sphere) {
        setShown(effect, false);
    }
    // The rotor stops with the rest of the work effects: the implement no longer works.
    if (rs) {
        rs->setEnabled(false);
    }
    if (BxOfEnter) {
        // passExitGate() may still switch the gate's object back on. With the collider disabled,
        // driving through it does not lower the implement again. The reference is null if no entry
        // gate was passed.
        BxOfEnter->setEnabled(false);
    }
    if (lINEENAblw) {
        lINEENAblw->object().setActive(false);
        lINEENAblw->setEnabled(false);
        lINEENAblw->time = 0.1f;
    }
    if (g) {
        setShown(g->objectivePanel, true);
        setStatus(kMsgFieldFinished);
        g->ObjectivePanelCloseLater();
    }
}

// Leaves the implement, provided the vehicle is in the detach zone. The vehicle is first moved to
// the detach position, if the controller has one, and then stopped, so it does not carry its
// motion on from the new place.
void combinerScript::DettahCultivatorFinInCombiner() {
    if (!InDEAttachTriggerStayBool) {
        return;
    }
    furrow::World& w = world();
    GameLogic* g = gamemangager.get();
    if (g && g->PostionOfTractorDeattach) {
        placePlayerVehicle(w, g->PostionOfTractorDeattach->transform().position());
    }
    if (g) {
        playOnce(g->DeAttachSoundClip);
    }
    stopPlayerVehicle(w);
    flags(w).eventbool[2] = true;
    if (g) {
        setShown(g->CultivatorToOnOff, true);
        setShown(g->SceneObjToAttach, true);
    }
    // Undoes the mounting step, as the contact box belongs to the mounted implement.
    setContactBox(false);
    setShown(HalObj, false);
    restartScreenFade();
    if (g) {
        setShown(g->objectivePanel, true);
        setShown(g->LastDes, true);
        setStatus(kMsgDetached);
        // The object was switched on above as a whole. Its box collider and its second child, at
        // index 1, are then taken out separately so that they do not come back with it.
        if (g->SceneObjToAttach) {
            if (auto* box = g->SceneObjToAttach->getComponent<furrow::BoxCollider>()) {
                box->setEnabled(false);
            }
            if (Object* second = g->SceneObjToAttach->child(1)) {
                second->setActive(false);
            }
        }
        setShown(g->DEattachButton, false);
    }
    tutorialResumes();
    // Checked by onTriggerStay(), which would otherwise show the detach button again.
    onceTimeDeattach = true;
    // The vehicle now stands at the detach place and the zone is switched off under it without
    // a word of leaving: a second press must not leave the implement again.
    InDEAttachTriggerStayBool = false;
}

// Shows HalObj with a fade and nothing more: no flag, button or stage event changes. The fade
// object is this component's own, not the controller's.
void combinerScript::AttachSpecificObj() {
    if (fadeInFadeOut) {
        fadeInFadeOut->setActive(false);
        fadeInFadeOut->setActive(true);
    }
    setShown(HalObj, true);
}

// The counterpart of AttachSpecificObj(), equally without effect on the work state.
void combinerScript::DeAttachSpecificObj() {
    setShown(HalObj, false);
    if (fadeInFadeOut) {
        fadeInFadeOut->setActive(false);
        fadeInFadeOut->setActive(true);
    }
}

// Switches between two pitches. isrotate begins as false, so the first call sets 10, the second
// returns to startRotationOfMachine, and so on.
void combinerScript::rotate() {
    if (isrotate) {
        setPivot(startRotationOfMachine);
        isrotate = false;
    } else {
        setPivot(10);
        isrotate = true;
    }
    // Done on both branches: whichever pitch was chosen, this object itself goes to the origin
    // without rotation.
    transform().setRotation(furrow::Quat::identity());
    transform().setPosition({0, 0, 0});
}

} // namespace furrowdale
