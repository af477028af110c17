#pragma once
// A run for the field-work tests: the level-play test run (level controller, interface, ads,
// physics, motion) with the field fixture scene behind every scene name, so a test picks the
// level scene by name ("2", "8", ...) and the level by "LevelReal". The tractor is a kinematic
// body that the tests move from zone to zone; one frame of 0.02 s is one physics step.

#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/fieldwork/LookAtGuide.h"
#include "game/fieldwork/TractorAddOnScript.h"
#include "game/fieldwork/combinerScript.h"
#include "game/play/PlayTestWorld.h"

#include <string>

namespace furrowdale::fieldtest {

inline const std::string kFieldFixtures = FURROW_FIXTURES "/fieldwork";

// Every scene name reads the one fixture file `file`.
class FieldTestScenes final : public furrow::SceneSource {
  public:
    std::string file = "field";

    std::unique_ptr<furrow::PreparedScene> prepare(const std::string&,
                                                   std::vector<std::string>& errors) const override {
        return files_.prepare(file, errors);
    }
    bool build(furrow::PreparedScene& prepared, furrow::Scene& scene,
               std::vector<std::string>& errors) const override {
        return files_.build(prepared, scene, errors);
    }

  private:
    furrow::SceneFileSource files_{kFieldFixtures};
};

// Places in the fixture scene, as the tractor's position.
namespace at {
inline constexpr furrow::Vec3 kStart{0, 0.5f, -30};
inline constexpr furrow::Vec3 kAttachZone{0, 0.5f, -20};
inline constexpr furrow::Vec3 kSpareAttachZone{-10, 0.5f, -20};
inline constexpr furrow::Vec3 kDetachZone{10, 0.5f, -20};
inline constexpr furrow::Vec3 kDetachSpot{10, 0.5f, -26};
inline constexpr furrow::Vec3 kEntryGate{0, 0.5f, -5};
inline constexpr furrow::Vec3 kExitGate{0, 0.5f, -8};
inline constexpr furrow::Vec3 kMarker{0, 0.5f, -12};
inline constexpr furrow::Vec3 kFinish{-20, 0.5f, -20};
inline constexpr furrow::Vec3 kAutoAttach{20, 0.5f, -20};
// Field piece i of the 25 x 24 grid (spacing 3), row by row.
inline furrow::Vec3 piece(int i) {
    return {3.0f * static_cast<float>(i % 25), 0.5f, 3.0f * static_cast<float>(i / 25)};
}
// The tractor's place when its arrow is in waypoint i.
inline furrow::Vec3 waypoint(int i) {
    return {-40, 0.5f, -40.0f + 6.0f * static_cast<float>(i)};
}
} // namespace at

inline constexpr int kPieces = 600;

struct FieldTestWorld : playtest::PlayTestWorld {
    std::shared_ptr<FieldTestScenes> fieldScenes = std::make_shared<FieldTestScenes>();

    FieldTestWorld() {
        furrow::installRenderer(w, nullptr); // mesh, material and texture names
        w.setSceneSource(fieldScenes);
    }

    // Stores the level as the level map would and loads its scene.
    GameLogic& startLevel(int levelReal, const std::string& scene) {
        prefs().set(prefs::LevelReal, levelReal);
        return load(scene);
    }

    furrow::Object& tractor() { return at("Vehicles/Tractor"); }
    combinerScript& combiner() { return *tractor().getComponent<combinerScript>(); }
    TractorAddOnScript& addOn() { return *tractor().getComponent<TractorAddOnScript>(); }
    LookAtGuide& arrow() { return *at("Vehicles/Tractor/Arrow").getComponent<LookAtGuide>(); }
    combinerScriptFlags& flags() { return combinerScript::flags(w); }

    // Puts the tractor somewhere and runs one physics step there (enter events).
    void moveTo(furrow::Vec3 p) {
        tractor().transform().setPosition(p);
        w.frame(frameSeconds);
    }
    // Moves there and stays a second step (stay events).
    void stayAt(furrow::Vec3 p) {
        moveTo(p);
        w.frame(frameSeconds);
    }
    // Drives into the attach zone and presses the attach button as a player would.
    void attach() {
        stayAt(at::kAttachZone);
        EXPECT_TRUE(click(playtest::ui::kAttach));
    }
    // Counts pieces first..last-1 by driving onto each.
    void workPieces(int first, int last) {
        for (int i = first; i < last; ++i) {
            moveTo(at::piece(i));
        }
    }
    // Finishes the field: pieces until the combiner says so (at most the whole field).
    int workUntilFinished(int first = 0) {
        int i = first;
        while (!flags().onceTime && i < kPieces) {
            moveTo(at::piece(i++));
        }
        return i;
    }
};

} // namespace furrowdale::fieldtest
