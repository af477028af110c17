#pragma once
// The end of the game: a few seconds after the last level's clear canvas comes up, the closing
// screen takes its place, and its button leads back to the main menu. On any other level it does
// nothing, so the last level's scene can carry it for all its levels.

#include "engine/core/Behaviour.h"

#include <string>

namespace furrowdale {

class ClosingScreen : public furrow::Behaviour {
  public:
    furrow::Ref<furrow::Object> screen;
    float afterSeconds = 4.0f;
    std::string menuScene = "MainMenu";

    // Shows the closing screen over the clear canvas.
    void Show();
    // The closing screen's button.
    void BackToMainMenu();

    bool shown() const { return shown_; }

  protected:
    void update() override;

  private:
    bool shown_ = false;
    float clearFor_ = 0;
};

} // namespace furrowdale
