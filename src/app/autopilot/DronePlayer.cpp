#include "app/autopilot/DronePlayer.h"

#include "app/autopilot/GroundDriver.h"
#include "app/autopilot/Hands.h"
#include "app/autopilot/LevelScan.h"
#include "app/autopilot/SceneComponents.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/aircraft/AircraftInputs.h"
#include "game/aircraft/HeliController.h"
#include "game/fieldwork/LookAtGuide.h"
#include "game/play/GameLogic.h"

#include <cmath>

namespace furrow::app {

namespace {

using furrowdale::GameLogic;
using furrowdale::HeliController;
namespace inputs = furrowdale::aircraft;

constexpr float kKmh = 1 / 3.6f;
constexpr float kFieldLookahead = 4;
constexpr float kCruise = 6; // m/s between places
// The drone turns on the spot or nearly: lanes two apart, turned in a tight loop.
const SweepSettings kSweep{
    .laneSpeed = 16, .turnSpeed = 8, .approachSpeed = 16, .minTurnDiameter = 6, .overrun = 1.5f};

HeliController* activeHeli(World& w) {
    for (HeliController* h : SceneComponents::of(w).all<HeliController>(w)) {
        if (h->object().activeInHierarchy() && h->EnableControls) {
            return h;
        }
    }
    return nullptr;
}

// Signed angle in radians from `from` to `to` on the ground plane, positive to the right.
float turnTo(Vec2 from, Vec2 to) {
    const float cross = from.y * to.x - from.x * to.y;
    const float along = from.x * to.x + from.y * to.y;
    return std::atan2(cross, along);
}

} // namespace

bool DronePlayer::wants(World& w) {
    return activeHeli(w) && levelLogic(w);
}

void DronePlayer::reset() {
    phase_ = Phase::TakeOff;
    fieldPlanned_ = false;
}

std::string DronePlayer::describe() const {
    switch (phase_) {
    case Phase::TakeOff:
        return "taking off";
    case Phase::Field:
        return "spraying the field";
    case Phase::ToArrow:
        return "flying where the arrow points";
    case Phase::Hover:
        return "hovering";
    }
    return "flying";
}

void DronePlayer::play(World& w, Hands& hands) {
    HeliController& heli = *activeHeli(w);
    holdHeight(hands, heli, kCruiseHeight);
    const float height = heli.transform().position().y;
    if (phase_ == Phase::TakeOff && (!heli._takeOff || height < kCruiseHeight - 1.5f)) {
        flyTowards(hands, heli, ground(heli.transform().position()), 0);
        return;
    }

    if (!heli.onceTime) {
        phase_ = Phase::Field;
        // Over the field with the spray off (it comes on by itself on the way in): switch it on.
        if (heli.fieldindication && !heli.IsStarted && heli.StartButton) {
            if (Object* on = offered(Ref<Object>(&heli.StartButton->object()))) {
                hands.tap(*on);
            }
        }
        if (!fieldPlanned_) {
            planField(w, heli);
        }
        const Aim aim = field_.aim(ground(heli.transform().position()), kFieldLookahead);
        if (aim.finished) {
            fieldPlanned_ = false; // pieces missed: plan again over what is left
        }
        flyTowards(hands, heli, aim.point, aim.speed * kKmh);
        return;
    }

    furrowdale::LookAtGuide* arrow = heli.LookAtScript.get();
    if (arrow && arrow->object().activeInHierarchy() && arrow->RealTarget) {
        phase_ = Phase::ToArrow;
        const Vec2 target = ground(arrow->RealTarget->transform().position());
        const float distance = groundDistance(target, ground(heli.transform().position()));
        flyTowards(hands, heli, target, std::min(kCruise, 0.6f * distance + 0.5f));
        return;
    }
    phase_ = Phase::Hover;
    flyTowards(hands, heli, ground(heli.transform().position()), 0);
}

bool DronePlayer::holdCruiseHeight(World& w, Hands& hands) {
    HeliController* heli = activeHeli(w);
    if (!heli) {
        return false;
    }
    holdHeight(hands, *heli, kCruiseHeight);
    return true;
}

void DronePlayer::holdHeight(Hands& hands, HeliController& heli, float height) {
    if (!heli.slidval) {
        return;
    }
    // Only the slider's sign matters to the flight model: climb, hover or descend. Aim a little
    // ahead by the vertical speed so it settles rather than swings.
    const float vy = heli._rigidbody ? heli._rigidbody->velocity().y : 0.0f;
    const float error = height - heli.transform().position().y - 0.8f * vy;
    float value = 0;
    if (!heli._takeOff || error > 0.4f) {
        value = 1;
    } else if (error < -0.6f) {
        value = -1;
    }
    hands.slide(*heli.slidval, value);
}

void DronePlayer::flyTowards(Hands& hands, HeliController& heli, Vec2 aim, float speed) {
    const Transform& t = heli.transform();
    const Vec2 forward = ground(t.forward());
    const Vec2 here = ground(t.position());
    const Vec2 to = aim - here;
    const float distance = std::sqrt(to.x * to.x + to.y * to.y);
    const Vec3 v = heli._rigidbody ? heli._rigidbody->velocity() : Vec3{};
    const float forwardLength = std::sqrt(forward.x * forward.x + forward.y * forward.y);
    const float alongSpeed =
        forwardLength > 1e-4f ? (v.x * forward.x + v.z * forward.y) / forwardLength : 0.0f;
    const float yawRate = heli._rigidbody ? heli._rigidbody->angularVelocity().y : 0.0f;

    // Turn to face the aim; let go early by what the turn will still carry on.
    float angle = distance > 1.0f ? turnTo(forward, to) : 0.0f;
    angle -= 0.35f * yawRate;
    hands.hold(inputs::kYawRight, angle > 0.12f);
    hands.hold(inputs::kYawLeft, angle < -0.12f);

    // Forward while roughly facing it and slower than wanted; back to brake.
    const bool facing = std::abs(angle) < 0.5f;
    const float wanted = facing ? speed : 0.0f;
    hands.hold(inputs::kForward, facing && alongSpeed < wanted - 0.4f);
    hands.hold(inputs::kBack, alongSpeed > wanted + 0.8f);
}

void DronePlayer::planField(World& w, HeliController& heli) {
    fieldPlanned_ = true;
    const std::vector<Vec2> pieces = fieldPiecesLeft(w);
    const Vec2 here = ground(heli.transform().position());
    field_.setPath(planSweep(pieces, here, false, here, kSweep));
}

} // namespace furrow::app
