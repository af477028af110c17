/*
 * Drives the field work from trigger events. start() resets the state, finds the level controller
 * and the tutorial and gathers the vehicle's box colliders; from then on, entering, staying in and
 * leaving zones moves the work along. The attach and detach zones only raise a flag and show a
 * button, and the mounting and leaving operations check that flag before they act. Mounting sets
 * IsMachineAttached, which opens the entry gate and the counting of field pieces. The two gates
 * then take turns, one switching itself off and the other on.
 */
#include "game/fieldwork/combinerScript.h"

#include "engine/anim/TrailRenderer.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fieldwork/LookAtGuide.h"
#include "game/fieldwork/Zones.h"
#include "game/play/GameLogic.h"
#include "game/play/LevelRules.h"
#include "game/progress/PrefKeys.h"
#include "game/scenery/RoataionScript.h"

namespace furrowdale {

FURROW_TYPE(combinerScript) {
    t.field("ArrowguideScript", &combinerScript::ArrowguideScript);
    t.field("AllBox", &combinerScript::AllBox);
    t.field("startRotationOfMachine", &combinerScript::startRotationOfMachine);
    t.field("IsMachineAttached", &combinerScript::IsMachineAttached);
    t.field("ValueOfXRotation", &combinerScript::ValueOfXRotation);
    t.field("HalObj", &combinerScript::HalObj);
    t.field("fadeInFadeOut", &combinerScript::fadeInFadeOut);
    t.field("onceTimeDeattach", &combinerScript::onceTimeDeattach);
    t.field("onceTimeAttachTut", &combinerScript::onceTimeAttachTut);
    t.field("onceTimeDEAttachTut", &combinerScript::onceTimeDEAttachTut);
    t.field("RotationOfmachine", &combinerScript::RotationOfmachine);
    t.field("counterOfProgress", &combinerScript::counterOfProgress);
    t.field("PercentageProgress", &combinerScript::PercentageProgress);
    t.field("gamemangager", &combinerScript::gamemangager);
    t.field("rs", &combinerScript::rs);
    t.field("InAttachTriggerStayBool", &combinerScript::InAttachTriggerStayBool);
    t.field("InDEAttachTriggerStayBool", &combinerScript::InDEAttachTriggerStayBool);
    t.field("TempCultivatorColider", &combinerScript::TempCultivatorColider);
    t.field("Sphere", &combinerScript::Sphere);
    t.field("lINEENAblw", &combinerScript::lINEENAblw);
    t.field("BxOfEnter", &combinerScript::BxOfEnter);

    t.op("DelayOFArrowOn", &combinerScript::DelayOFArrowOn);
    t.op("AttachCultivatorFunInCombiner", &combinerScript::AttachCultivatorFunInCombiner);
    t.op("DettahCultivatorFinInCombiner", &combinerScript::DettahCultivatorFinInCombiner);
    t.op("FieldWorkDone", &combinerScript::FieldWorkDone);
    t.op("AttachSpecificObj", &combinerScript::AttachSpecificObj);
    t.op("DeAttachSpecificObj", &combinerScript::DeAttachSpecificObj);
    t.op("rotate", &combinerScript::rotate);
}

combinerScriptFlags& combinerScript::flags(furrow::World& world) {
    return world.classState<combinerScriptFlags>();
}

namespace {

// The vehicle this behaviour rides on: the object of the nearest rigid body at or above it, or
// the top of its hierarchy when it has none.
furrow::Object& vehicleRoot(furrow::Object& self) {
    // The search starts at the object itself, so a rigid body on it wins over one on a parent.
    for (furrow::Object* o = &self; o; o = o->parent()) {
        if (o->getComponent<furrow::Rigidbody>()) {
            return *o;
        }
    }
    furrow::Object* top = &self;
    while (top->parent()) {
        top = top->parent();
    }
    return *top;
}

} // namespace

void combinerScript::start() {
    furrow::World& w = world();
    // This state is class-wide: the start of one combinerScript clears the finished mark and the
    // stage events for the others too.
    auto& shared = flags(w);
    shared.onceTime = false;
    shared.eventbool.fill(false);

    IsMachineAttached = false;
    setPivot(startRotationOfMachine);

    // Replaces whatever the registered field held. If the scene has no controller, the steps that
    // need one are skipped.
    gamemangager = w.findObjectOfType<GameLogic>();
    InAttachTriggerStayBool = false;
    InDEAttachTriggerStayBool = false;

    // The list is a registered field and may already hold entries, so it is emptied first.
    // Component order matters here, because setContactBox() switches the last box found: with
    // three boxes on the root, that is AllBox[2].
    AllBox.clear();
    for (const auto& c : vehicleRoot(object()).components()) {
        if (auto* box = dynamic_cast<furrow::BoxCollider*>(c.get())) {
            AllBox.emplace_back(box);
        }
    }

    if (gamemangager && gamemangager->ProgressBar) {
        gamemangager->ProgressBar->setFillAmount(0);
    }

    // A scene whose name is no number is no level scene and leaves the tutorial alone.
    if (auto scene = level::sceneNumberFromName(w.activeSceneName()); scene && *scene >= 2) {
        // Scene 1 keeps the stored value, while scene 2 and later overwrite it. This has to come
        // before the arrow is set below, which reads the same preference.
        w.store().set(prefs::TutorialPref, prefs::kTutorialDoneInLaterScenes);
    }

    tutorialCode = TutorialLink::find(w);

    // With a preference of 1 or more the arrow shows at once. Below that it stays hidden until the
    // delayed call shows it 0.3 seconds later, whatever the preference says.
    setArrowShown(w.store().get(prefs::TutorialPref) >= 1);
    invoke("DelayOFArrowOn", 0.3f);
}

void combinerScript::DelayOFArrowOn() {
    setArrowShown(true);
}

void combinerScript::onTriggerEnter(furrow::Collider& other) {
    Object& zone = other.object();
    auto& shared = flags(world());

    // Pieces count only while the implement is mounted and the field is unfinished.
    // countFieldPiece() sets onceTime at completion, so pieces touched after that are ignored.
    if (zones::namedOrTagged(zone, zones::kFieldPiece) && IsMachineAttached && !shared.onceTime) {
        countFieldPiece(zone);
    }
    if (zones::namedOrTagged(zone, zones::kFieldMarker)) {
        setArrowShown(false);
        zone.setActive(false);
    }
    if (zones::namedOrTagged(zone, zones::kFinish) && gamemangager) {
        gamemangager->ClearCanvasShow();
    }

    // The tests above are independent of each other, but from here on the first match wins: a zone
    // that fits both the attach and the detach words is treated as an attach zone.
    if (zones::isAttachZone(zone)) {
        // Remembered so that mounting can switch off this very zone.
        TempCultivatorColider = &zone;
        InAttachTriggerStayBool = true;
    } else if (zones::isDetachZone(zone)) {
        InDEAttachTriggerStayBool = true;
    } else if (zones::namedOrTagged(zone, zones::kEntryGate)) {
        // Without the implement the gate does nothing and stays active, so the vehicle can come
        // back to it after mounting.
        if (IsMachineAttached) {
            passEntryGate(zone);
        }
    } else if (zones::namedOrTagged(zone, zones::kExitGate)) {
        passExitGate(zone);
    }
}

void combinerScript::onTriggerStay(furrow::Collider& other) {
    Object& zone = other.object();
    // Runs repeatedly while the vehicle stands in the zone, so the IsMachineAttached test is what
    // keeps the button from coming back after mounting.
    if (zones::isAttachZone(zone) && !IsMachineAttached) {
        setAttachButton(true);
        TempCultivatorColider = &zone;
        InAttachTriggerStayBool = true;
        // The mark limits the prompt to one call, although this handler keeps running.
        if (tutorialCode.running() && !onceTimeAttachTut) {
            tutorialCode.call("PressAttachButton");
            onceTimeAttachTut = true;
        }
    } else if (zones::isDetachZone(zone) && !onceTimeDeattach) {
        // Leaving the implement sets onceTimeDeattach, which stops this branch from showing the
        // button again.
        setDetachButton(true);
        if (tutorialCode.running() && !onceTimeDEAttachTut) {
            tutorialCode.call("PressDettachButton");
            onceTimeDEAttachTut = true;
        }
    }
}

void combinerScript::onTriggerExit(furrow::Collider& other) {
    Object& zone = other.object();
    if (zones::isAttachZone(zone)) {
        setAttachButton(false);
        // With the flag down, AttachCultivatorFunInCombiner() returns without mounting; the detach
        // flag below guards its own operation in the same way.
        InAttachTriggerStayBool = false;
    } else if (zones::isDetachZone(zone)) {
        InDEAttachTriggerStayBool = false;
        setDetachButton(false);
    } else if (zones::namedOrTagged(zone, zones::kFieldMarker)) {
        setArrowShown(true);
    }
}

void combinerScript::passEntryGate(Object& gate) {
    // Kept for FieldWorkDone(), which disables this collider once the field is finished.
    BxOfEnter = gate.getComponent<furrow::BoxCollider>();
    setArrowShown(false);
    if (gamemangager && gamemangager->FieldIndication) {
        gamemangager->FieldIndication->setActive(false);
    }
    // The gates are paired by their place under a common parent: child 0 is the entry, child 1 the
    // exit. The last test covers an entry gate that is itself child 1, which would otherwise be
    // taken for its own partner. A missing partner is logged and the work still begins.
    if (Object* parent = gate.parent(); parent && parent->child(1) && parent->child(1) != &gate) {
        parent->child(1)->setActive(true);
    } else {
        world().log().line("combinerScript: entry gate '" + gate.path() +
                           "' has no exit gate beside it (the second child of its parent)");
    }
    gate.setActive(false);
    // Lowers the implement to its working pitch; passExitGate() turns it back to kRaisedPitch.
    turnPivot(ValueOfXRotation);
    if (gamemangager && gamemangager->LevelProgressCheck) {
        gamemangager->LevelProgressCheck->setActive(true);
    }
    setWorkEffects(true);
    if (gamemangager) {
        gamemangager->ObjectivePanelCloseWhileWorking();
    }
}

void combinerScript::passExitGate(Object& gate) {
    setArrowShown(true);
    // Switching the entry gate back on lets the vehicle leave the field and return for another
    // pass, with the effects and the pitch following each crossing.
    if (Object* parent = gate.parent(); parent && parent->child(0) && parent->child(0) != &gate) {
        parent->child(0)->setActive(true);
    } else {
        world().log().line("combinerScript: exit gate '" + gate.path() +
                           "' has no entry gate beside it (the first child of its parent)");
    }
    gate.setActive(false);
    turnPivot(kRaisedPitch);
    setWorkEffects(false);
}

// --- What the stages share ------------------------------------------------------------------------

void combinerScript::setArrowShown(bool shown) const {
    if (ArrowguideScript) {
        ArrowguideScript->object().setActive(shown);
    }
}

void combinerScript::setPivot(float pitch) const {
    if (RotationOfmachine) {
        // Only the pitch varies. The yaw of 180 and roll of 0 are the same as in turnPivot(), so a
        // jump and a tween to one pitch end in the same pose.
        RotationOfmachine->transform().setLocalEulerAngles({pitch, 180, 0});
    }
}

void combinerScript::turnPivot(float pitch) const {
    if (!RotationOfmachine) {
        return;
    }
    // The turn takes kPivotTurnSeconds when the world has a Tweens service; otherwise the pivot
    // jumps straight to the same angles.
    if (auto* tweens = world().find<furrow::Tweens>()) {
        tweens->rotateLocal(*RotationOfmachine, {pitch, 180, 0}, kPivotTurnSeconds);
    } else {
        setPivot(pitch);
    }
}

void combinerScript::setWorkEffects(bool working) const {
    for (const auto& effect : Sphere) {
        if (effect) {
            effect->setActive(working);
        }
    }
    if (lINEENAblw) {
        // The trail's object and the component itself are switched together, because
        // FieldWorkDone() turns both off and either one left off would keep the trail from
        // working.
        lINEENAblw->object().setActive(working);
        lINEENAblw->setEnabled(working);
    }
    if (rs) {
        rs->setEnabled(working);
    }
}

void combinerScript::setAttachButton(bool shown) const {
    if (!gamemangager || !gamemangager->attachButton) {
        return;
    }
    gamemangager->attachButton->setActive(shown);
    if (shown) {
        if (auto* button = gamemangager->attachButton->getComponent<furrow::Button>()) {
            // Only showing touches this state, so a button that was made unpressable can be
            // pressed when it is offered again. Hiding leaves it as it was.
            button->setInteractable(true);
        }
    }
}

void combinerScript::setDetachButton(bool shown) const {
    if (!gamemangager || !gamemangager->DEattachButton) {
        return;
    }
    gamemangager->DEattachButton->setActive(shown);
    if (shown) {
        if (auto* button = gamemangager->DEattachButton->getComponent<furrow::Button>()) {
            button->setInteractable(true);
        }
    }
}

void combinerScript::setStatus(std::size_t message) const {
    // The index is checked against the controller's list: with three messages, indexes 0 to 2 are
    // valid and a request for 3 leaves the old text in place.
    if (gamemangager && gamemangager->GameState && message < gamemangager->MsgToShow.size()) {
        gamemangager->GameState->setText(gamemangager->MsgToShow[message]);
    }
}

void combinerScript::restartScreenFade() const {
    if (gamemangager && gamemangager->FadeInFadeOut) {
        // Switching an object on when it is already on changes nothing, so it goes off first to
        // make the fade start over.
        gamemangager->FadeInFadeOut->setActive(false);
        gamemangager->FadeInFadeOut->setActive(true);
    }
}

void combinerScript::playOnce(const furrow::ClipName& clip) const {
    if (gamemangager && gamemangager->AudioSrce && !clip.empty()) {
        gamemangager->AudioSrce->playOneShot(clip);
    }
}

void combinerScript::setContactBox(bool enabled) const {
    // Depends on start() having filled AllBox; a vehicle without box colliders is left alone.
    if (!AllBox.empty() && AllBox.back()) {
        AllBox.back()->setEnabled(enabled);
    }
}

void combinerScript::tutorialResumes() const {
    // Without a running tutorial the method ends here and leaves the time scale untouched.
    if (!tutorialCode.running()) {
        return;
    }
    tutorialCode.setShown("tutorialImg", false);
    // Brings the game back to normal speed for the tutorial's next step.
    world().time().setTimeScale(1);
    tutorialCode.call("CheckITBanner");
}

} // namespace furrowdale
