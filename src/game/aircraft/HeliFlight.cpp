// The flight step, every physics step, in a fixed order: engine force, pivot, then (once airborne)
// yaw, tilt, speed cap, drive from pitch and roll, the stabilisers and drift damping, and always the
// height cap. Angles and velocities are read afresh where each step uses them; everything is single
// precision, so a flight repeats exactly.
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/aircraft/AircraftInputs.h"
#include "game/aircraft/HeliController.h"

namespace furrowdale {

using aircraft::lerpClamped;
using furrow::Vec3;

void HeliController::fixedUpdate() {
    if (!_rigidbody) {
        return;
    }
    const float dt = world().time().deltaTime();
    regulateEngine(dt);
    placePivot();
    if (_takeOff) {
        fly(dt);
    }
    capHeight(dt);
    _lastPos = transform().position();
}

void HeliController::regulateEngine(float dt) {
    furrow::Rigidbody& body = *_rigidbody;
    _forceToTakeOff = MaxEngineForce * kTakeOffShare;
    CurEngineForce -= kIdleDecay * dt;
    if (!EnableControls) {
        CurEngineForce -= _forceToTakeOff * dt;
    } else {
        if (uppressed == downpressed && _takeOff) {
            if (CurEngineForce <= MaxEngineForce * kHoverTarget) {
                CurEngineForce += MaxEngineForce * kHoverTarget * dt;
            } else {
                CurEngineForce -= MaxEngineForce * kHoverTarget * dt;
            }
        }
        const float value = throttle();
        if (value > 0) {
            CurEngineForce += MaxEngineForce * kClimbRate * dt;
            if (_takeOff) {
                const float height = transform().position().y;
                const float sink = height < _lastPos.y ? (_lastPos.y - height) * kSinkGain : 0.0f;
                body.addForce(Vec3::up() * (sink + CurEngineForce * upspeed));
            }
        } else if (value < 0) {
            CurEngineForce -= MaxEngineForce * dt;
            CurEngineForce = std::clamp(CurEngineForce, kDescentMin, kDescentMax);
            if (_takeOff) {
                body.addForce(-Vec3::up() * (downspeed * CurEngineForce * kDescentShare));
            }
        } else if (_takeOff) {
            body.addForce(Vec3::up() * (downspeed * body.mass));
        }
    }
    if (CurEngineForce <= 0) {
        CurEngineForce = 0;
    }
    if (CurEngineForce >= MaxEngineForce) {
        CurEngineForce = MaxEngineForce;
    }
}

void HeliController::placePivot() {
    Object* pivot = _heliPivot.get();
    if (!pivot) {
        return;
    }
    furrow::Transform& own = transform();
    furrow::Transform& p = pivot->transform();
    p.setPosition(own.position());
    // Heading only: the pivot follows the turn but not pitch or roll.
    const furrow::Quat q = own.rotation();
    p.setRotation(furrow::normalize(furrow::Quat{0, q.y, 0, p.rotation().w}));
}

void HeliController::fly(float dt) {
    furrow::Rigidbody& body = *_rigidbody;
    furrow::Transform& own = transform();
    auto E = [&] {
        return own.localEulerAngles();
    };
    auto pull = [&](Vec3 target, float t) {
        body.setAngularVelocity(lerpClamped(body.angularVelocity(), target, t));
    };
    auto w = [&] {
        return body.angularVelocity();
    };
    const Vec3 forward = own.forward();
    const Vec3 right = own.right();

    if (EnableControls) {
        if (rightPressed) {
            pull({w().x, RotationSpeed, w().z}, dt);
        }
        if (leftPressed) {
            pull({w().x, -RotationSpeed, w().z}, dt);
        }
        if (rightPressed == leftPressed) {
            pull({w().x, 0, w().z}, dt * StabilizationForce);
        }
    }

    // Tilt inputs, each inside the allowed band only.
    if (E().z < MaxAngle || E().z > _minAngle) {
        pull(-forward * (TiltSpeed * _input[0]), dt);
    }
    if (E().z > _minAngle || E().z < MaxAngle) {
        pull(forward * (TiltSpeed * _input[1]), dt);
    }
    if (E().x < MaxAngle || E().x > _minAngle) {
        pull(right * (TiltSpeed * _input[2]), dt);
    }
    if (E().x > _minAngle || E().x < MaxAngle) {
        pull(-right * (TiltSpeed * _input[3]), dt);
    }

    if (const Vec3 v = body.velocity(); furrow::length(v) > MaxSpeed) {
        body.setVelocity(furrow::normalize(v) * MaxSpeed);
    }

    // Drive from pitch and roll: a force in the aircraft's own frame per degree of tilt.
    {
        const float x = E().x;
        const float f = x <= 180.0f ? x * _curAcceleration : -(360.0f - x) * _curAcceleration;
        body.addRelativeForce({0, 0, f});
    }
    {
        const float z = E().z;
        const float f = z <= 180.0f ? -z * _curAcceleration : (360.0f - z) * _curAcceleration;
        body.addRelativeForce({f, 0, 0});
    }

    // On its side the drive fades; it comes back slowly once level again.
    if (E().z > 80.0f && E().z < 100.0f && _curAcceleration > 0) {
        _curAcceleration -= kSideLoss * dt;
    }
    if (E().z > 260.0f && E().z < 280.0f && _curAcceleration > 0) {
        _curAcceleration -= kSideLoss * dt;
    }
    if (_curAcceleration < Acceleration) {
        _curAcceleration += kRecovery * dt;
    }

    // Tilt limits: the raw angle sets the strength on both sides.
    {
        const float k = TiltSpeed * E().x * StabilizationForce * kLimitScale;
        if (E().x > MaxAngle && E().x < 180.0f) {
            pull(-right * k, dt);
        } else if (E().x < _minAngle && E().x > 180.0f) {
            pull(right * k, dt);
        }
    }
    {
        const float k = TiltSpeed * E().z * StabilizationForce * kLimitScale;
        if (E().z > MaxAngle && E().z < 180.0f) {
            pull(-forward * k, dt);
        } else if (E().z < _minAngle && E().z > 180.0f) {
            pull(forward * k, dt);
        }
    }

    // Levelling while no tilt is asked for on that axis.
    if (_input[0] == 0 && _input[1] == 0) {
        if (E().z > 180.0f && E().z < 360.0f) {
            pull(forward * ((360.0f - E().z) * kLevelling), dt);
        }
        if (E().z > 0 && E().z < 180.0f) {
            pull(-forward * (E().z * kLevelling), dt);
        }
    }
    if (_input[2] == 0 && _input[3] == 0) {
        if (E().x > 180.0f && E().x < 360.0f) {
            pull(right * ((360.0f - E().x) * kLevelling), dt);
        }
        if (E().x > 0 && E().x < 180.0f) {
            pull(-right * (E().x * kLevelling), dt);
        }
    }

    if (!_anyInput) {
        body.setVelocity(lerpClamped(body.velocity(), Vec3::zero(), dt * kDriftDamping));
    }
}

void HeliController::capHeight(float dt) {
    const float height = transform().position().y;
    if (height > MaxHeight) {
        furrow::Rigidbody& body = *_rigidbody;
        body.setVelocity(lerpClamped(body.velocity(), -Vec3::up() * (height - MaxHeight), dt));
    }
}

} // namespace furrowdale
