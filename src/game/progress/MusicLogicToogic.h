#pragma once
// A music switch: its toggle stores the choice and sets the music's volume. It applies nothing
// when it starts; the level controller and the main menu apply the stored choice.

#include "engine/core/Behaviour.h"

namespace furrow {
class AudioSource;
class Toggle;
} // namespace furrow

namespace furrowdale {

class MusicLogicToogic : public furrow::Behaviour {
  public:
    furrow::Ref<furrow::Toggle> MusicOnOff;
    furrow::Ref<furrow::AudioSource> MusicSource;

    void ONOffToggleFun();
};

} // namespace furrowdale
