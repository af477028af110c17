#pragma once
// A drone level for the spraying tests: the level-play test run with the aircraft fixture scene
// behind every scene name. The drone (model 4, the small quad, whose rotors reach no neighbouring
// field piece) is a kinematic body that the tests move from place to place; one frame of 0.02 s is
// one physics step.

#include "engine/render/Renderer.h"
#include "game/aircraft/HeliController.h"
#include "game/aircraft/HeliPropeller.h"
#include "game/play/PlayTestWorld.h"

#include <string>

namespace furrowdale::aircrafttest {

inline const std::string kAircraftFixtures = FURROW_FIXTURES "/aircraft";

class SprayScenes final : public furrow::SceneSource {
  public:
    std::unique_ptr<furrow::PreparedScene> prepare(const std::string&,
                                                   std::vector<std::string>& errors) const override {
        return files_.prepare("spray", errors);
    }
    bool build(furrow::PreparedScene& prepared, furrow::Scene& scene,
               std::vector<std::string>& errors) const override {
        return files_.build(prepared, scene, errors);
    }

  private:
    furrow::SceneFileSource files_{kAircraftFixtures};
};

namespace at {
inline constexpr furrow::Vec3 kPad{0, 2, -30};
inline constexpr furrow::Vec3 kFinish{26, 2, -14};
// Over the field, inside the marker zone and above the pieces' zones.
inline constexpr furrow::Vec3 kOverField{0, 11.5f, 20};
// Field piece i of the 8 x 8 grid (spacing 3) over the field centred at (0, 0, 20), row by row.
inline furrow::Vec3 piece(int i) {
    return {-10.5f + 3.0f * static_cast<float>(i % 8), 2, 9.5f + 3.0f * static_cast<float>(i / 8)};
}
} // namespace at

inline constexpr int kPieces = 64;
inline const std::string kDrone = "Drone";
inline const std::string kMarker = "SprayField/fieldindication";
inline const std::string kSprayOn = "LevelUI/MainCanvas/DroneControls/SprayOn";
inline const std::string kSprayOff = "LevelUI/MainCanvas/DroneControls/SprayOff";

struct SprayWorld : playtest::PlayTestWorld {
    SprayWorld() {
        furrow::installRenderer(w, nullptr); // mesh, material and texture names
        w.setSceneSource(std::make_shared<SprayScenes>());
    }

    // Stores the level and the drone as the menus would and loads the drone scene.
    GameLogic& startLevel(int levelReal, int droneIndex = 4) {
        prefs().set(prefs::LevelReal, levelReal);
        prefs().set(prefs::droneindex, droneIndex);
        GameLogic& g = load("4");
        run(0.2f); // past the 0.1 s after which the spray buttons wait for the field
        return g;
    }

    furrow::Object& drone() { return at(kDrone); }
    HeliController& heli() { return *drone().getComponent<HeliController>(); }
    HeliControllerFlags& flags() { return HeliController::flags(w); }

    // Puts the drone somewhere and runs one physics step there (enter and exit events).
    void moveTo(furrow::Vec3 p) {
        drone().transform().setPosition(p);
        w.frame(frameSeconds);
    }
    // Comes over the field as a flight does, into the marker before any piece.
    void enterMarker() { moveTo(at::kOverField); }
    // Sprays pieces first..last-1 by flying onto each.
    void sprayPieces(int first, int last) {
        for (int i = first; i < last; ++i) {
            moveTo(at::piece(i));
        }
    }
    int activePieces() {
        int n = 0;
        for (const auto& p : at("SprayField/Pieces").children()) {
            n += p->activeSelf() ? 1 : 0;
        }
        return n;
    }
};

} // namespace furrowdale::aircrafttest
