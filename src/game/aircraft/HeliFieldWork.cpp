// Spraying the field from the air: the spray runs while the aircraft is over the field marker,
// every field piece it passes while spraying counts, and at 90 % the field is finished and the
// finish opens. Every collision adds to the level's damage gauge.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/aircraft/HeliController.h"
#include "game/aircraft/SprayProgress.h"
#include "game/fieldwork/CollisionDamage.h"
#include "game/fieldwork/LookAtGuide.h"
#include "game/fieldwork/Zones.h"
#include "game/play/GameLogic.h"

namespace furrowdale {

namespace {

constexpr std::string_view kRestrict = "restrict";
// The status message shown when the field is sprayed.
constexpr std::size_t kMsgSprayed = 1;

void setShown(const furrow::Ref<furrow::Object>& o, bool shown) {
    if (o) {
        o->setActive(shown);
    }
}

// Only the renderer is switched. The marker object stays active, because onTriggerExit must still
// see the aircraft leave it and onTriggerEnter must see it come back.
void setMarkerShown(furrow::Object& marker, bool shown) {
    if (auto* look = marker.getComponent<furrow::MeshRenderer>()) {
        look->setEnabled(shown);
    }
}

} // namespace

// The three tests are independent, so one collider can pass several. Field pieces count only while
// IsStarted is set, and the marker is ignored once onceTime records a finished field.
void HeliController::onTriggerEnter(furrow::Collider& other) {
    Object& zone = other.object();
    if (IsStarted && zones::namedOrTagged(zone, zones::kFieldPiece)) {
        sprayFieldPiece(zone);
    }
    if (zones::namedOrTagged(zone, zones::kFinish) && gamemangager) {
        gamemangager->ClearCanvasShow();
    }
    if (!onceTime && zones::namedOrTagged(zone, zones::kFieldMarker)) {
        enterMarker(zone);
    }
}

// Progress is worked out anew from the piece count, not added up, so a changed rate or booster
// also applies to pieces already sprayed. With a rate of 1 and a booster of 0.5 a piece is worth 2
// percent, and the 45th reaches 90. Without a GameLogic both are 0, a piece is worth 0.5 and it
// takes 180.
void HeliController::sprayFieldPiece(Object& piece) {
    piece.setActive(false);
    ++counterOfProgress;
    GameLogic* g = gamemangager.get();
    const float rate = g ? g->MultiplyForPercentage : 0.0f;
    const float booster = g ? g->Booster : 0.0f;
    PercentageProgress = spray::percentage(rate, booster, counterOfProgress);
    if (g && g->ProgressBar) {
        g->ProgressBar->setFillAmount(PercentageProgress / 100.0f);
    }
    // Later pieces can find the percentage over the limit again; onceTime keeps the finishing
    // steps below to a single run.
    if (!spray::finished(PercentageProgress) || onceTime) {
        return;
    }
    if (g && g->AudioSrce && !g->EventHapeningclip.empty()) {
        g->AudioSrce->playOneShot(g->EventHapeningclip);
    }
    flags(world()).fildworkdoneonheli = true;
    FieldWorkDone();
    onceTime = true;
    if (g && g->ProgressBar) {
        g->ProgressBar->setFillAmount(1);
    }
}

// Runs on each entry until the field is finished. onTriggerExit reverses the arrow, marker, spray
// and button changes, so keep the two in step.
void HeliController::enterMarker(Object& marker) {
    if (gamemangager) {
        gamemangager->ObjectivePanelCloseWhileWorking();
    }
    StartEffectDrop();
    fieldindication = true;
    setArrowShown(false);
    setMarkerShown(marker, false);
    // Over the field the spray can be switched by hand; the drone tutorial gates the buttons itself.
    if (!droneTutorialRunning()) {
        offerSprayButtons(true);
    }
}

void HeliController::onTriggerExit(furrow::Collider& other) {
    Object& zone = other.object();
    // In the drone tutorial both blocks can run for one exit; the second StopEffectDrop then just
    // repeats the same settings. This block does not test onceTime, so it also applies after the
    // field is finished.
    if (TutorialCode.present() && zones::namedOrTagged(zone, zones::kFieldMarker) && droneTutorialRunning()) {
        StopEffectDrop();
        fieldindication = false;
    }
    if (zone.tag() == zones::kFieldMarker && !onceTime) {
        setMarkerShown(zone, true);
        setArrowShown(true);
        StopEffectDrop();
        if (!droneTutorialRunning()) {
            offerSprayButtons(false);
        }
    }
}

void HeliController::onCollisionEnter(const furrow::Collision& collision) {
    if (Object* other = collision.object; other && other->name() == kRestrict) {
        // The obstacle starts its round again.
        other->setActive(false);
        other->setActive(true);
        if (auto* animator = other->getComponent<furrow::Animator>()) {
            animator->setEnabled(false);
            animator->setEnabled(true);
        }
    }
    applyCollisionDamage(gamemangager.get(), flags(world()).oncetime2);
}

// IsStarted is what makes onTriggerEnter count field pieces; the two objects are only the visible
// spray. They change together so that the picture matches the counting.
void HeliController::StartEffectDrop() {
    IsStarted = true;
    setShown(ThrowEffect, true);
    setShown(watereffect, true);
}

void HeliController::StopEffectDrop() {
    IsStarted = false;
    setShown(ThrowEffect, false);
    setShown(watereffect, false);
}

// Shows the start button in place of the stop button. Only the buttons change here; IsStarted is
// left to StartEffectDrop and StopEffectDrop.
void HeliController::TurnOnSprayButton() {
    if (StartButton) {
        StartButton->object().setActive(true);
        StartButton->setInteractable(true);
    }
    if (StopButton) {
        StopButton->object().setActive(false);
        StopButton->setInteractable(false);
    }
}

void HeliController::TurnffnSprayButton() {
    if (StartButton) {
        StartButton->object().setActive(false);
        StartButton->setInteractable(false);
    }
    if (StopButton) {
        StopButton->object().setActive(true);
        StopButton->setInteractable(true);
    }
}

void HeliController::FieldWorkDone() {
    GameLogic* g = gamemangager.get();
    if (filedRender) {
        furrow::Material& look = filedRender->ownMaterial();
        look.mainTexture = CultivatedTexture;
    }
    if (g && g->FadeInFadeOut) {
        // Activating an object that is already active changes nothing, so it is switched off first
        // to be enabled afresh.
        g->FadeInFadeOut->setActive(false);
        g->FadeInFadeOut->setActive(true);
    }
    setArrowShown(true);
    if (g) {
        setShown(g->objectivePanel, true);
        // The message has index 1, so the list needs at least two entries; with fewer, the text
        // stays as it was.
        if (g->GameState && g->MsgToShow.size() > kMsgSprayed) {
            g->GameState->setText(g->MsgToShow[kMsgSprayed]);
        }
    }
    setShown(lastDrive, true);
    StopEffectDrop();
    if (!droneTutorialRunning()) {
        offerSprayButtons(false);
    }
    if (g) {
        g->ObjectivePanelCloseLater();
    }
}

void HeliController::setArrowShown(bool shown) const {
    if (LookAtScript) {
        LookAtScript->object().setActive(shown);
    }
}

// With false, both buttons stop reacting but stay shown or hidden as they were. With true, the
// start button is hidden and stays disabled, and only the stop button is enabled again.
void HeliController::offerSprayButtons(bool offered) const {
    // Spraying is on when the buttons are offered: the stop button is the one to press.
    for (auto* button : {StartButton.get(), StopButton.get()}) {
        if (button) {
            button->setInteractable(false);
        }
    }
    if (!offered) {
        return;
    }
    if (StartButton) {
        StartButton->object().setActive(false);
    }
    if (StopButton) {
        StopButton->object().setActive(true);
        StopButton->setInteractable(true);
    }
}

bool HeliController::droneTutorialRunning() const {
    return TutorialCode.flag("IsItTutorialforDrone");
}

} // namespace furrowdale
