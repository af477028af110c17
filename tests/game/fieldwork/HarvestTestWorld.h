#pragma once
// A run for the harvest tests: the field-work test run on the harvest fixture scene, whose
// harvester is a kinematic body that the tests move from zone to zone. Its header (a low trigger)
// meets the stalks; its arrow and spout ride high above them.

#include "FieldTestWorld.h"

#include "game/fieldwork/HarvesterTest.h"
#include "game/fieldwork/ScriptForDropping.h"

namespace furrowdale::fieldtest {

namespace harvest {
inline constexpr furrow::Vec3 kStart{0, 0, -30};
// Stalks A, B and C stand in a row inside the field area; between two of them the header
// touches none.
inline constexpr furrow::Vec3 kStalkA{0, 0, 60};
inline constexpr furrow::Vec3 kStalkB{4, 0, 60};
inline constexpr furrow::Vec3 kBetweenStalks{2, 0, 60};
inline constexpr furrow::Vec3 kMarker{0, 0, 40};
// The spout over the truck's loading zone, and just beside it.
inline constexpr furrow::Vec3 kAtTruck{30, 0, 0};
inline constexpr furrow::Vec3 kBesideTruck{30, 0, 5};
inline constexpr furrow::Vec3 kFinish{-20, 0, -20};
// The harvester's place when its arrow is in waypoint i.
inline furrow::Vec3 waypoint(int i) {
    return {-40, 0, -40.0f + 6.0f * static_cast<float>(i)};
}

inline const std::string kDropButton = "HarvestCanvas/DropButton";
} // namespace harvest

struct HarvestTestWorld : FieldTestWorld {
    HarvestTestWorld() { fieldScenes->file = "harvest"; }

    furrow::Object& harvester() { return at("Vehicles/Harvester"); }
    HarvesterTest& harvest() { return *harvester().getComponent<HarvesterTest>(); }
    HarvesterTestFlags& harvestFlags() { return HarvesterTest::flags(w); }

    // Puts the harvester somewhere and runs one physics step there (enter and exit events).
    void driveTo(furrow::Vec3 p) {
        harvester().transform().setPosition(p);
        w.frame(frameSeconds);
    }
    // Cuts `n` stalks, going back and forth between stalks A and B: each move is one cut.
    void cut(int n) {
        for (int i = 0; i < n; ++i) {
            driveTo(cutsSoFar_++ % 2 == 0 ? harvest::kStalkA : harvest::kStalkB);
        }
    }
    // Cuts until the harvest is finished (at most 1,000 stalks); how many it took.
    int cutUntilFinished() {
        int n = 0;
        while (!harvest().onceTime && n < 1000) {
            cut(1);
            ++n;
        }
        return n;
    }
    // The bales left in the scene (the template waits inactive, so it is not counted).
    int bales() {
        int n = 0;
        for (const auto& root : w.activeScene().roots()) {
            n += root->name() == "Bale" && root->activeInHierarchy() ? 1 : 0;
        }
        return n;
    }

  private:
    int cutsSoFar_ = 0;
};

} // namespace furrowdale::fieldtest
