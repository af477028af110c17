// The stages after the cutting: the harvest finished, the grain poured into the truck, and what
// the stages share with the level controller.
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fieldwork/HarvesterTest.h"
#include "game/play/GameLogic.h"

namespace furrowdale {

namespace {

void setShown(const furrow::Ref<furrow::Object>& o, bool shown) {
    if (o) {
        o->setActive(shown);
    }
}

// Status messages of the level controller in a harvest level.
constexpr std::size_t kMsgHarvested = 1;
constexpr std::size_t kMsgDropRefused = 2;
constexpr std::size_t kMsgDropped = 3;

} // namespace

void HarvesterTest::finishHarvest() {
    GameLogic* g = gamemangager.get();
    if (g && g->AudioSrce && !g->EventHapeningclip.empty()) {
        g->AudioSrce->playOneShot(g->EventHapeningclip);
    }
    setArrowShown(true);
    if (g && g->ProgressBar) {
        g->ProgressBar->setFillAmount(1);
    }
    flags(world()).eventbool[0] = true;
    restartScreenFade();
    setShown(DropButton, true);
    showObjective(kMsgHarvested);
    for (const auto& crop : TotalCropsAll) {
        setShown(crop, false);
    }
    onceTime = true;
    setArrowShown(true);
}

void HarvesterTest::FieldWorkDone() {
    flags(world()).eventbool[0] = true;
    setShown(DropButton, false);
    restartScreenFade();
    showObjective(kMsgHarvested);
    setArrowShown(true);
    setShown(LastDrive, true);
}

void HarvesterTest::StartDropiing() {
    furrow::World& w = world();
    auto& shared = flags(w);
    if (!shared.InTiggerOfDropSeed || !onceTime) {
        showObjective(kMsgDropRefused);
        return;
    }
    shared.eventbool[1] = true;
    setShown(MainCanvasOfGame, false);
    setShown(DropingSeedEffect, true);
    if (furrow::Rigidbody* rb = body()) {
        rb->setConstraints(furrow::FreezePosition);
    }
    // A second press while the grain pours starts the 5 s over (both calls still run).
    invoke("StopDropiing", kDropSeconds);
    setArrowShown(false);
    setShown(grainCubefill, true);
}

void HarvesterTest::StopDropiing() {
    setArrowShown(true);
    setShown(MainCanvasOfGame, true);
    setShown(DropingSeedEffect, false);
    restartScreenFade();
    setShown(DropButton, false);
    showObjective(kMsgDropped);
    setShown(LastDrive, true);
    if (furrow::Rigidbody* rb = body()) {
        rb->removeFreezes();
    }
    if (gamemangager) {
        gamemangager->ObjectivePanelCloseLater();
    }
}

// --- What the stages share ------------------------------------------------------------------------

void HarvesterTest::setArrowShown(bool shown) const {
    setShown(GuideArrow, shown);
}

void HarvesterTest::showObjective(std::size_t message) const {
    GameLogic* g = gamemangager.get();
    if (!g) {
        return;
    }
    setShown(g->objectivePanel, true);
    if (g->GameState && message < g->MsgToShow.size()) {
        g->GameState->setText(g->MsgToShow[message]);
    }
}

void HarvesterTest::restartScreenFade() const {
    GameLogic* g = gamemangager.get();
    if (g && g->FadeInFadeOut) {
        g->FadeInFadeOut->setActive(false);
        g->FadeInFadeOut->setActive(true);
    }
}

// The harvester's own body: the nearest rigid body at or above this behaviour (the top of the
// hierarchy is the scene's grouping object, not the machine).
furrow::Rigidbody* HarvesterTest::body() const {
    return object().getComponentInParent<furrow::Rigidbody>();
}

} // namespace furrowdale
