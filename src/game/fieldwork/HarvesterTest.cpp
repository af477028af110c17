/*
 * Runs the cutting stage of the harvest from trigger and collision events. Entering a stalk leads
 * to cutStalk, which counts it, leaves a bale when one is due, updates the progress bar and calls
 * finishHarvest once the field is done. The field area and field marker switch the reel, the
 * marker's look and the guide arrow, while collisions go to the shared damage rule. start must run
 * first, since it clears the stage flags that the later stages and the guide arrow's route read
 * from the world's class state.
 */
#include "game/fieldwork/HarvesterTest.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/fieldwork/CollisionDamage.h"
#include "game/fieldwork/FieldProgress.h"
#include "game/fieldwork/Zones.h"
#include "game/play/GameLogic.h"
#include "game/progress/PrefKeys.h"

namespace furrowdale {

FURROW_TYPE(HarvesterTest) {
    t.field("animRotate", &HarvesterTest::animRotate);
    t.field("blockOfGrass", &HarvesterTest::blockOfGrass);
    t.field("LastDrive", &HarvesterTest::LastDrive);
    t.field("DropButton", &HarvesterTest::DropButton);
    t.field("PositionOfGrassPack", &HarvesterTest::PositionOfGrassPack);
    t.field("gamemangager", &HarvesterTest::gamemangager);
    t.field("onceTime", &HarvesterTest::onceTime);
    t.field("PercentageProgress", &HarvesterTest::PercentageProgress);
    t.field("TotalCropsAll", &HarvesterTest::TotalCropsAll);
    t.field("DropingSeedEffect", &HarvesterTest::DropingSeedEffect);
    t.field("MainCanvasOfGame", &HarvesterTest::MainCanvasOfGame);
    t.field("grainCubefill", &HarvesterTest::grainCubefill);
    t.field("GuideArrow", &HarvesterTest::GuideArrow);
    t.field("fORoTHERcORNlIKE", &HarvesterTest::fORoTHERcORNlIKE);
    t.field("Count2", &HarvesterTest::Count2);
    t.field("Count", &HarvesterTest::Count);

    t.op("StartDropiing", &HarvesterTest::StartDropiing);
    t.op("StopDropiing", &HarvesterTest::StopDropiing);
    t.op("FieldWorkDone", &HarvesterTest::FieldWorkDone);
}

// The flags live in the world, not in the harvester, so they outlast a single instance and have to
// be reset by hand in start.
HarvesterTestFlags& HarvesterTest::flags(furrow::World& world) {
    return world.classState<HarvesterTestFlags>();
}

// Level 20 gives true, 21 and 30 false, 31 true; level 0 and below give false too.
bool baleTakesOtherMaterial(int level) {
    return (level >= 1 && level <= 20) || level >= 31;
}

void HarvesterTest::start() {
    furrow::World& w = world();
    auto& shared = flags(w);
    onceTime = false;
    shared.InTiggerOfDropSeed = false;
    // A flag left true from an earlier harvest would let the guide arrow pass its stop points
    // without waiting.
    shared.eventbool.fill(false);
    // oncetime2 stays: only the level controller's continue clears it.

    if (blockOfGrass && baleTakesOtherMaterial(w.store().get(prefs::LevelReal))) {
        auto* look = blockOfGrass->getComponent<furrow::MeshRenderer>();
        if (!look) {
            look = blockOfGrass->getComponentInChildren<furrow::MeshRenderer>(true);
        }
        if (look) {
            // Changing the template once is enough, because leaveBale makes each bale as a copy of
            // it.
            look->material = fORoTHERcORNlIKE;
        }
    }
}

// The tests are independent, not a chain: an object that matches several of them gets each
// reaction.
void HarvesterTest::onTriggerEnter(furrow::Collider& other) {
    Object& zone = other.object();
    if (zone.name() == zones::kFieldArea) {
        setArrowShown(false);
        restartReel();
    }
    if (zone.tag() == zones::kCornTag) {
        cutStalk(zone);
    }
    if (zones::namedOrTagged(zone, zones::kFieldMarker)) {
        enterFieldMarker(zone);
    }
    if (zones::namedOrTagged(zone, zones::kFinish) && gamemangager) {
        gamemangager->ClearCanvasShow();
    }
}

void HarvesterTest::onTriggerExit(furrow::Collider& other) {
    Object& zone = other.object();
    if (zone.name() == zones::kFieldArea) {
        if (animRotate) {
            animRotate->setEnabled(false);
        }
    }
    if (zones::namedOrTagged(zone, zones::kFieldMarker)) {
        // The marker reappears only while the harvest is unfinished; after that it stays hidden.
        if (!onceTime) {
            if (auto* look = zone.getComponent<furrow::MeshRenderer>()) {
                look->setEnabled(true);
            }
        }
        setArrowShown(true);
    }
}

void HarvesterTest::onCollisionEnter(const furrow::Collision&) {
    applyCollisionDamage(gamemangager.get(), flags(world()).oncetime2);
}

void HarvesterTest::cutStalk(Object& stalk) {
    ++Count;
    // The stalk stays where it is, falling: touched again, it counts again.
    if (auto* fall = stalk.getComponent<furrow::Animator>()) {
        fall->setEnabled(true);
    }
    // Count runs from 0 to 80 and starts over for the next bale, even if leaveBale had no template
    // or place to work with. Count2 is never reset here, as the progress needs the total.
    if (Count >= kStalksPerBale) {
        leaveBale();
        Count = 0;
    }
    ++Count2;
    GameLogic* g = gamemangager.get();
    const float rate = g ? g->MultiplyForPercentage : 0.0f;
    // With a rate of 0.5, stalk 190 gives 95 percent and finishes the harvest. Without a level
    // controller the rate is 0, so the progress stays at 0.
    PercentageProgress = field::percentage(rate, 0.0f, Count2);
    if (g && g->ProgressBar) {
        g->ProgressBar->setFillAmount(PercentageProgress / field::kFull);
    }
    // finishHarvest sets onceTime, so stalks cut later do not finish the harvest a second time.
    if (field::finished(PercentageProgress) && !onceTime) {
        finishHarvest();
    }
}

void HarvesterTest::leaveBale() {
    if (!blockOfGrass || !PositionOfGrassPack) {
        return;
    }
    furrow::World& w = world();
    Object& bale =
        w.instantiate(*blockOfGrass, PositionOfGrassPack->transform().position(), transform().rotation());
    // The template waits inactive in the scene; its copies are the bales on the stubble.
    bale.setActive(true);
}

void HarvesterTest::enterFieldMarker(Object& marker) {
    if (gamemangager) {
        gamemangager->ObjectivePanelCloseWhileWorking();
    }
    if (auto* look = marker.getComponent<furrow::MeshRenderer>()) {
        look->setEnabled(false);
    }
    // Once the harvest is finished the arrow has to keep showing the way, so the marker no longer
    // hides it.
    if (!onceTime) {
        setArrowShown(false);
    }
}

void HarvesterTest::restartReel() const {
    if (animRotate) {
        animRotate->setEnabled(false);
        animRotate->setEnabled(true);
    }
}

} // namespace furrowdale
