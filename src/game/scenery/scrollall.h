#pragma once
// Scrolls the main texture of each of its renderers along v, 15.5 texture lengths a second of
// scaled time since the start: a river's water, a conveyor belt. Time scale 0 holds it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace furrow {
class MeshRenderer;
}

namespace furrowdale {

class scrollall : public furrow::Behaviour {
  public:
    std::vector<furrow::Ref<furrow::MeshRenderer>> quadRenderer;
    float scrollSpeed = 15.5f;
    int lengthofrend = 0;

    static constexpr float kScrollSpeed = 15.5f;

  protected:
    void start() override;
    void update() override;
};

} // namespace furrowdale
