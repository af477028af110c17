#pragma once
// A simple field-work status behaviour with fixed status texts: it can open the detach zone when
// the field is done, and says the game is over at the finish.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class GameLogic;

class playerCOlliderCheck : public furrow::Behaviour {
  public:
    int counterOfProgress = 0;
    float PercentageProgress = 0;
    furrow::Ref<GameLogic> gamelogicscript;

    static constexpr const char* kFieldDoneText =
        "field has been cultivated now plz go and dettach the cultivator";
    static constexpr const char* kGameOverText = "game over";

    void FieldWorkDone();

  protected:
    void start() override;
    void onTriggerEnter(furrow::Collider& other) override;

  private:
    void setStatus(const char* text) const;
};

} // namespace furrowdale
