/*
 * Each physics step takes the aircraft's engine force as a share of its maximum and drives the
 * blade spin and the blur disc from it. The trigger handlers push the struck body and switch the
 * sparks, but only record the effect on the aircraft, in _hit and _hitForce; fixedUpdate then
 * passes it to the HeliController as spin and lost engine force. If awake finds no controller
 * above this object, fixedUpdate does nothing and the share stays at 0, so strikes do not register
 * either.
 */
#include "game/aircraft/HeliPropeller.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/aircraft/HeliController.h"

#include <algorithm>

namespace furrowdale {

FURROW_TYPE(HeliPropeller) {
    t.field("RotorType", &HeliPropeller::RotorType);
    t.field("HeliBlades", &HeliPropeller::HeliBlades);
    t.field("HitParticles", &HeliPropeller::HitParticles);
    t.field("BladesBlur", &HeliPropeller::BladesBlur);
}

void HeliPropeller::awake() {
    // The aircraft is the nearest object above with a HeliController: the parent for a rotor
    // hung straight on the aircraft, further up for one inside a drone model.
    _heli = nullptr;
    for (furrow::Object* o = object().parent(); o; o = o->parent()) {
        if (o->getComponent<HeliController>()) {
            _heli = o;
            break;
        }
    }
}

HeliController* HeliPropeller::heli() const {
    return _heli ? _heli->getComponent<HeliController>() : nullptr;
}

void HeliPropeller::fixedUpdate() {
    HeliController* h = heli();
    if (!h) {
        return;
    }
    const float dt = world().time().deltaTime();
    // regulateEngine keeps the force between 0 and MaxEngineForce, so the share runs from 0 to 1;
    // MaxEngineForce must be above 0.
    _heliEngineForceValue = h->CurEngineForce / h->MaxEngineForce;
    // The impulse fades by 6 a second, so a strike of 10 keeps RotateAround being called for about
    // 1.7 seconds after the last contact.
    if (_hitForce > 0) {
        h->RotateAround(_hitForce);
        _hitForce -= kImpulseDecay * dt;
    }
    // Drains 60 percent of the maximum per second but stops at about 75 percent, so a strike alone
    // does not stop the engine.
    if (_hit && h->CurEngineForce > h->MaxEngineForce * 0.75f) {
        h->CurEngineForce -= dt * h->MaxEngineForce * 0.6f;
    }
    if (HeliBlades) {
        const float degrees = _heliEngineForceValue * kBladeDegrees * dt;
        HeliBlades->transform().rotate(RotorType == Type::MainRotor ? furrow::Vec3{0, degrees, 0}
                                                                    : furrow::Vec3{0, 0, degrees});
    }
    if (BladesBlur) {
        if (auto* look = BladesBlur->getComponent<furrow::MeshRenderer>()) {
            furrow::Material& m = look->ownMaterial();
            // Below a fifth of the engine force the disc is gone (an alpha under 0 would darken).
            m.color = {1, 1, 1, std::max(0.0f, _heliEngineForceValue - 0.2f)};
            m.transparent = true;
        }
    }
}

void HeliPropeller::onTriggerStay(furrow::Collider& other) {
    if (other.isTrigger()) {
        return;
    }
    if (_heliEngineForceValue > 0.3f) {
        _hit = true;
        setSparks(true);
        furrow::Rigidbody* body = other.attachedRigidbody();
        // A body lighter than 10 gives its mass as the impulse, so a mass of 4 gives 4; a heavier
        // one leaves _hitForce unchanged. Continued contact sets the value again, which holds off
        // the decay.
        if (!body) {
            _hitForce = kStrikeImpulse;
        } else if (body->mass < kHeavyMass) {
            _hitForce = body->mass;
        }
        if (body) {
            body->addForce(-transform().right() * (_heliEngineForceValue * kKnockForce));
            body->addForce(furrow::Vec3::up() * (_heliEngineForceValue * kKnockForce));
        }
    }
    if (_heliEngineForceValue < 0.5f) {
        setSparks(false);
    }
}

void HeliPropeller::onTriggerExit(furrow::Collider& other) {
    if (other.isTrigger()) {
        return;
    }
    _hit = false;
    setSparks(false);
}

void HeliPropeller::onCollisionStay(const furrow::Collision& collision) {
    if (HitParticles && !collision.contacts.empty()) {
        HitParticles->transform().setPosition(collision.contacts.front().point);
    }
}

void HeliPropeller::setSparks(bool on) const {
    if (!HitParticles) {
        return;
    }
    if (auto* sparks = HitParticles->getComponent<furrow::ParticleSystem>()) {
        on ? sparks->play() : sparks->stop();
    }
}

} // namespace furrowdale
