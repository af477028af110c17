#pragma once
// Plays the guided first level as a first-time player would: reads and confirms every prompt,
// walks to the tractor and boards it, and does each driving lesson when the tutorial asks for it
// (gas, left, right, brake, camera). At the implement and detach prompts, which pause the game
// until the button is pressed, it presses the button. The field work itself, with the arrow, is the
// cultivation player's. In the drone tutorial it takes off and presses each flight button's input
// when it is taught; the drone player sprays and lands.

#include "app/autopilot/GroundDriver.h"
#include "app/autopilot/Player.h"

namespace furrow {
class Object;
}

namespace furrowdale {
class Tutorial;
}

namespace furrow::app {

class TutorialPlayer final : public Player {
  public:
    bool wants(World& w) override;
    bool actsWhilePaused() const override { return true; }
    void play(World& w, Hands& hands) override;
    void reset() override;
    std::string describe() const override { return doing_; }

  private:
    void walk(World& w, Hands& hands, Object& walker);
    void lessons(World& w, Hands& hands, furrowdale::Tutorial& tutorial);
    void flightLessons(World& w, Hands& hands, furrowdale::Tutorial& tutorial);

    GroundDriver driver_;
    std::string doing_ = "waiting";
    bool pressedLast_ = false;
};

} // namespace furrow::app
