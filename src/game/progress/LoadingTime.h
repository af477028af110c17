#pragma once
// A loading counter shown as a number: it climbs by a fixed step every frame, whatever the frame
// time, and is not capped at 100 — it counts on until the scene changes.

#include "engine/core/Behaviour.h"

namespace furrow {
class Text;
}

namespace furrowdale {

class LoadingTime : public furrow::Behaviour {
  public:
    float LoadingPlus = 0;
    float Speed = 0; // added every frame
    furrow::Ref<furrow::Text> LoadingText;
    int temp = 0; // the count rounded

  protected:
    void start() override;
    void update() override;
};

} // namespace furrowdale
