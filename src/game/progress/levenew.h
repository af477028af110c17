#pragma once
// The level map ("LevelSelect"): fifty level buttons on objects named by their level number, a
// lock over each of levels 2 to 50, opened up to the stored "clear". A press stores the chosen
// level and, after the loading delay, goes on to the vehicle selection or, for the levels played
// without a vehicle choice, straight to the level's scene.

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace furrow {
class AudioSource;
class Button;
class Image;
class Text;
} // namespace furrow

namespace furrowdale {

class levenew : public furrow::Behaviour {
  public:
    // How long the loading panel stays before the next scene starts loading.
    static constexpr float kDroneDelay = 10.6f;
    static constexpr float kDirectDelay = 10.6f;
    static constexpr float kGroundDelay = 10.7f;

    int tempValOfClick = 0; // level number read from the pressed button's object name
    std::string LevelName;
    int tempval = 0;                             // n mod 10 of the chosen level
    std::vector<furrow::Ref<furrow::Image>> img; // img[k] covers the button of level k + 2
    furrow::Ref<furrow::Object> LoadingObj;
    furrow::Ref<furrow::AudioSource> AudioSrce;
    std::vector<furrow::Ref<furrow::Button>> btn; // btn[k] is level k + 1
    furrow::Ref<furrow::Text> Coinss;
    int j = 0;
    int tmp = 0;
    int Clearupto = 0;

    void Locking();
    void levelclickall(int valueofint);
    void SceneDelay1();
    void SceneDelay2();
    void SceneDelay3();
    void back();
    void SoundSpriteChecK();

  protected:
    void start() override;

  private:
    void playClick() const;
};

} // namespace furrowdale
