#pragma once
// The aircraft's engine sound: the audio source on this object loops the rotor sound, its volume
// following the engine force and its pitch a little above it.

#include "engine/core/Behaviour.h"

namespace furrowdale {

class HeliSounds : public furrow::Behaviour {
  public:
    float engineForceValue() const { return _heliEngineForceValue; }

  protected:
    void awake() override;
    void update() override;

  private:
    float _heliEngineForceValue = 0;
    furrow::Ref<furrow::Object> _heli;
};

} // namespace furrowdale
