#pragma once
// The harvester of a harvest level. It counts the corn stalks it cuts (the level controller's
// progress bar fills, a bale is left behind every 80 stalks) and finishes the harvest at 95 %;
// then, with the unloading spout over the truck, the drop button pours the grain out while the
// harvester stands still for 5 s, after which the finish is shown. Collisions damage it.
//
// Scene start, the zones and the cutting: HarvesterTest.cpp; the finish, the drop and what the
// stages share: HarvesterTestDrop.cpp.

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "game/play/SharedFlags.h"

#include <vector>

namespace furrow {
class Animator;
class Rigidbody;
} // namespace furrow

namespace furrowdale {

class GameLogic;

class HarvesterTest : public furrow::Behaviour {
  public:
    template <class T>
    using Ref = furrow::Ref<T>;
    using Object = furrow::Object;

    // --- Scene data, in declaration order ------------------------------------------------------
    // The cutting reel; it turns only inside the field area.
    Ref<furrow::Animator> animRotate;
    // The bale left behind: an inactive scene object whose copies are placed and shown.
    Ref<Object> blockOfGrass;
    Ref<Object> LastDrive;
    Ref<Object> DropButton;
    Ref<Object> PositionOfGrassPack;
    Ref<GameLogic> gamemangager;
    bool onceTime = false;
    float PercentageProgress = 0;
    std::vector<Ref<Object>> TotalCropsAll;
    Ref<Object> DropingSeedEffect;
    Ref<Object> MainCanvasOfGame;
    Ref<Object> grainCubefill;
    Ref<Object> GuideArrow;
    // The bale's material in every level but 21 to 30.
    furrow::MaterialSlot fORoTHERcORNlIKE;
    int Count2 = 0;
    int Count = 0;

    // A bale is left after this many stalks.
    static constexpr int kStalksPerBale = 80;
    // How long the harvester stands while the grain pours.
    static constexpr float kDropSeconds = 5.0f;

    // InTiggerOfDropSeed, oncetime2 and eventbool, shared by every HarvesterTest of the run.
    static HarvesterTestFlags& flags(furrow::World& world);

    void StartDropiing();
    void StopDropiing();
    void FieldWorkDone();

  protected:
    void start() override;
    void onTriggerEnter(furrow::Collider& other) override;
    void onTriggerExit(furrow::Collider& other) override;
    void onCollisionEnter(const furrow::Collision& collision) override;

  private:
    void cutStalk(Object& stalk);
    void leaveBale();
    void finishHarvest();
    void enterFieldMarker(Object& marker);
    void restartReel() const;
    void setArrowShown(bool shown) const;
    void showObjective(std::size_t message) const;
    void restartScreenFade() const;
    furrow::Rigidbody* body() const;
};

// Levels 21 to 30 keep the bale's own material; every other level from 1 on gets
// fORoTHERcORNlIKE.
bool baleTakesOtherMaterial(int level);

} // namespace furrowdale
