#pragma once
// The harvester's unloading spout: it tells HarvesterTest whether it is over the truck's loading
// zone, and each frame takes its parent's place and turn in the world.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class ScriptForDropping : public furrow::Behaviour {
  public:
    // The spout's world position when the scene started; kept for the record.
    furrow::Vec3 Initialpos;

    // The line it logs every frame, followed by "True" or "False".
    static constexpr const char* kLogLine = " HarvesterTest.     InTiggerOfDropSeed";

  protected:
    void start() override;
    void update() override;
    void onTriggerEnter(furrow::Collider& other) override;
    void onTriggerExit(furrow::Collider& other) override;
};

} // namespace furrowdale
