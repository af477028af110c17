#pragma once
// The player's aircraft on a drone level. Its object carries the rigid body and, as children, the
// six drone models, of which it shows the one chosen on the vehicle-selection screen. It is not a
// rotor simulation: one scalar, the engine force, rises and falls with the throttle slider and
// limits the climb; lift, descent and hover are forces along the world vertical; turning, pitching
// and rolling pull the body's angular velocity towards targets; forward and sideways motion come
// from forces in the aircraft's own frame proportional to its pitch and roll; stabilisers level it
// and cap its tilt, speed and height.
//
// Set-up, controls and the per-frame input: HeliController.cpp; the flight step: HeliFlight.cpp;
// spraying, the field, the finish and collisions: HeliFieldWork.cpp.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "game/fieldwork/TutorialLink.h"
#include "game/play/SharedFlags.h"

#include <array>
#include <vector>

namespace furrow {
class Button;
class MeshRenderer;
class Rigidbody;
class Slider;
} // namespace furrow

namespace furrowdale {

class GameLogic;
class LookAtGuide;

class HeliController : public furrow::Behaviour {
  public:
    template <class T>
    using Ref = furrow::Ref<T>;
    using Object = furrow::Object;
    using Vec3 = furrow::Vec3;

    // --- Fields, in declaration order ---------------------------------------------------------
    // oncetime2 and fildworkdoneonheli are class-wide: flags(world).
    std::vector<Ref<Object>> DronesObj;
    // The rotor parts of the model on show, filled when the scene starts.
    std::vector<Ref<Object>> HeliPar;
    float upspeed = 0;
    float downspeed = 0;
    Ref<furrow::Slider> slidval;
    float speedMovPar = 0;
    Ref<LookAtGuide> LookAtScript;
    // The scene's tutorial controller, looked up when the scene starts; absent outside the tutorial.
    TutorialLink TutorialCode;
    Ref<Object> _heliPivot;
    int counterOfProgress = 0;
    Ref<GameLogic> gamemangager;
    bool IsStarted = false;
    bool onceTime = false;
    float PercentageProgress = 0;
    bool EnableControls = false;
    Ref<Object> ThrowEffect;
    Ref<Object> lastDrive;
    Ref<Object> watereffect;
    Ref<furrow::MeshRenderer> filedRender;
    bool fieldindication = false;
    furrow::TextureName CultivatedTexture;
    Ref<furrow::Button> StartButton;
    Ref<furrow::Button> StopButton;
    bool MouseControl = false;
    bool rightPressed = false;
    bool leftPressed = false;
    bool uppressed = false;
    bool downpressed = false;
    bool forwardpressed = false;
    bool backpress = false;
    float MaxHeight = 0;
    float MaxSpeed = 0;
    float MaxAngle = 0;
    float _minAngle = 0;
    float MaxEngineForce = 1;
    float CurEngineForce = 0;
    float Acceleration = 0;
    float _curAcceleration = 0;
    float RotationSpeed = 0;
    float TiltSpeed = 0;
    float StabilizationForce = 0;
    // Tilt inputs: [0] roll right, [1] roll left, [2] forward, [3] back; each 0 or more.
    std::array<float, 4> _input{};
    bool _anyInput = false;
    Vec3 _lastPos;
    Ref<furrow::Rigidbody> _rigidbody;
    int heliparcount = 0;
    float _forceToTakeOff = 0;
    bool _takeOff = true;

    // Class-wide: oncetime2 (cleared by the level controller's continue) and fildworkdoneonheli.
    static HeliControllerFlags& flags(furrow::World& world);

    // Rotor parts of each model, by the stored "droneindex".
    static int rotorPartsOf(int droneIndex);

    // --- Controls (bound in the scene data) --------------------------------------------------
    void RightButton_Down() { rightPressed = true; }
    void RightButton_Up() { rightPressed = false; }
    void LeftButton_Down() { leftPressed = true; }
    void LeftButton_Up() { leftPressed = false; }
    void UP_Down() { uppressed = true; }
    void UP_Up() { uppressed = false; }
    void Down_Down() { downpressed = true; }
    void Down_Up() { downpressed = false; }
    void ForwardMovementDown();
    void ForwardMovementUP();
    void BackMovementDown();
    void BackMovementUP();
    void ChangingSliderValue();
    void TakeOffVoid() { _takeOff = true; }
    void delay();

    // --- For the other parts of the aircraft ---------------------------------------------------
    float GetEngineForceValue() const;
    void RotateAround(float force);
    void EngineSlowDown(float value);

    // --- Spraying and the field (HeliFieldWork.cpp) --------------------------------------------
    void StartEffectDrop();
    void StopEffectDrop();
    void TurnOnSprayButton();
    void TurnffnSprayButton();
    void FieldWorkDone();

    // The throttle slider's value; 0 without a slider.
    float throttle() const;

    // Constants of the flight step.
    static constexpr float kTakeOffShare = 0.3f;
    static constexpr float kIdleDecay = 0.6f;
    static constexpr float kHoverTarget = 0.9f;
    static constexpr float kClimbRate = 0.8f;
    static constexpr float kSinkGain = 5000.0f;
    static constexpr float kDescentMin = 2.0f;
    static constexpr float kDescentMax = 1100.0f;
    static constexpr float kDescentShare = 0.2f;
    static constexpr float kDriftDamping = 0.2f;
    static constexpr float kSideLoss = 10.0f;
    static constexpr float kRecovery = 2.0f;
    static constexpr float kLimitScale = 0.01f;
    static constexpr float kLevelling = 0.1f;

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(furrow::Collider& other) override;
    void onTriggerExit(furrow::Collider& other) override;
    void onCollisionEnter(const furrow::Collision& collision) override;

  private:
    void readTiltKeys();
    void readPointer();
    // The flight step's parts (HeliFlight.cpp).
    void regulateEngine(float dt);
    void placePivot();
    void fly(float dt);
    void capHeight(float dt);
    // Field work (HeliFieldWork.cpp).
    void sprayFieldPiece(Object& piece);
    void enterMarker(Object& marker);
    void setArrowShown(bool shown) const;
    void offerSprayButtons(bool offered) const;
    bool droneTutorialRunning() const;
};

} // namespace furrowdale
