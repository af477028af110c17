#pragma once
// A rotor of the aircraft: spins its blades with the engine force, fades its blur disc in with
// it, and when it strikes something (another solid collider in its trigger zone) throws sparks,
// knocks light bodies away and up, makes the aircraft spin and bleeds off engine force.

#include "engine/core/Behaviour.h"
#include "engine/ui/UiEnumField.h"

namespace furrowdale {

class HeliController;

class HeliPropeller : public furrow::Behaviour {
  public:
    // Axis of the blade spin: the main rotor turns about its vertical axis, a tail rotor about its
    // forward axis.
    enum class Type { MainRotor = 0, TailRotor = 1 };

    Type RotorType = Type::MainRotor;
    furrow::Ref<furrow::Object> HeliBlades;
    furrow::Ref<furrow::Object> HitParticles;
    furrow::Ref<furrow::Object> BladesBlur;

    // Spin impulse given by a strike on something without a rigid body, how fast an impulse
    // decays, and what a strike does to the engine and to a light body.
    static constexpr float kStrikeImpulse = 10.0f;
    static constexpr float kImpulseDecay = 6.0f;
    static constexpr float kHeavyMass = 10.0f;
    static constexpr float kKnockForce = 100.0f;
    static constexpr float kBladeDegrees = 600.0f;

    float hitForce() const { return _hitForce; }
    bool hit() const { return _hit; }
    float engineForceValue() const { return _heliEngineForceValue; }

  protected:
    void awake() override;
    void fixedUpdate() override;
    void onTriggerStay(furrow::Collider& other) override;
    void onTriggerExit(furrow::Collider& other) override;
    void onCollisionStay(const furrow::Collision& collision) override;

  private:
    HeliController* heli() const;
    void setSparks(bool on) const;

    float _hitForce = 0;
    float _heliEngineForceValue = 0;
    bool _hit = false;
    furrow::Ref<furrow::Object> _heli;
};

inline constexpr std::array<std::string_view, 2> kRotorTypeNames{"MainRotor", "TailRotor"};

} // namespace furrowdale

template <>
struct furrow::FieldCodec<furrowdale::HeliPropeller::Type> : UiEnumField<furrowdale::HeliPropeller::Type, 2> {
    static const char* describe() { return "rotor type"; }
    static void load(furrowdale::HeliPropeller::Type& v, const nlohmann::json& j, FieldContext& ctx) {
        UiEnumField::load(v, j, ctx, furrowdale::kRotorTypeNames, "rotor type");
    }
    static nlohmann::json save(furrowdale::HeliPropeller::Type v) {
        return UiEnumField::save(v, furrowdale::kRotorTypeNames);
    }
};
