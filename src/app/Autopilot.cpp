/*
 * Turns the state of a running level into pedal, steering and button input, one decision per call
 * of input(). The cases are tried in a fixed order and the first that fits wins: level over, no
 * vehicle or game logic, a button on offer, field work, the arrow, and otherwise standing still.
 * Driving and stopping only work out the wanted pedals; apply() compares them with held_ and sends
 * the differences. So held_ has to mirror what the input state holds under the autopilot's token,
 * and pedal changes must go through apply().
 */
#include "app/Autopilot.h"

#include "app/Driver.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/kit/DrivingKit.h"
#include "engine/kit/Vehicle.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/fieldwork/LookAtGuide.h"
#include "game/fieldwork/TractorAddOnScript.h"
#include "game/fieldwork/Zones.h"
#include "game/fieldwork/combinerScript.h"
#include "game/play/GameLogic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace furrow::app {

namespace {

using furrowdale::combinerScript;
using furrowdale::GameLogic;
using furrowdale::LookAtGuide;

constexpr float kCruise = 14;       // km/h on the way between places
constexpr float kSlack = 1.5f;      // km/h either side of the wanted speed before a pedal goes down
constexpr float kStandstill = 1.5f; // km/h: slow enough to tap a button
constexpr float kFieldLookahead = 4;
constexpr float kStuckAfter = 2.0f; // s of crawling while it wants to go
constexpr float kBackUpFor = 1.5f;  // s
// Steering in steps of 1/32: exact in a float and in a script line.
constexpr float kSteerSteps = 32;

// Drops the height. In the Vec2 maths of this file, y therefore stands for the world's z.
Vec2 ground(Vec3 v) {
    return {v.x, v.z};
}

Vec2 unit(Vec2 v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y);
    // A vector too short to have a direction becomes straight ahead along z, which avoids dividing
    // by zero.
    return l > 1e-6f ? v * (1.0f / l) : Vec2{0, 1};
}

float groundDistance(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// A button the level offers now: shown and tappable.
Object* offered(const Ref<Object>& carrier) {
    if (!carrier || !carrier->activeInHierarchy()) {
        return nullptr;
    }
    auto* button = carrier->getComponent<Button>();
    return button && button->isInteractable() ? carrier.get() : nullptr;
}

combinerScript* implementOf(Vehicle& vehicle) {
    auto* addOn = vehicle.object().getComponent<furrowdale::TractorAddOnScript>();
    return addOn ? addOn->combinerCode.get() : nullptr;
}

// Mean z of the front wheels minus mean z of the rear ones: fronts at 1.2 and rears at -1.0 give
// 2.2. A wheel at exactly z = 0 counts as rear. With either group empty there is nothing to
// subtract, so a fixed length is used.
float wheelbaseOf(const Vehicle& v) {
    float front = 0, rear = 0;
    int nf = 0, nr = 0;
    for (Vec3 w : v.wheelPositions) {
        if (w.z > 0) {
            front += w.z;
            ++nf;
        } else {
            rear += w.z;
            ++nr;
        }
    }
    if (nf == 0 || nr == 0) {
        return 2.5f;
    }
    return front / static_cast<float>(nf) - rear / static_cast<float>(nr);
}

// The first active object that is the zone by name or tag.
Object* activeZone(World& w, std::string_view word) {
    return w.activeScene().findFirst(
        [&](const Object& o) { return o.activeInHierarchy() && furrowdale::zones::namedOrTagged(o, word); });
}

std::string steerText(float v) {
    char buf[32];
    // %g keeps six significant digits, enough for the 1/32 steps between -1 and 1: 31/32 prints as
    // 0.96875, with nothing lost.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

} // namespace

Autopilot::Autopilot(World& world) : world_(world) {}

Autopilot& Autopilot::install(World& world) {
    InputState::install(world);
    // Returning the existing one here also keeps it from being added as a system twice, which
    // would run input() twice a frame.
    if (Autopilot* existing = world.find<Autopilot>()) {
        return *existing;
    }
    Autopilot& a = world.install<Autopilot>(world);
    world.addSystem(a, kSystemOrder);
    return a;
}

Autopilot* Autopilot::find(World& world) {
    return world.find<Autopilot>();
}

void Autopilot::setEnabled(bool on) {
    // Once disabled, input() returns at once and would not release anything, so held pedals must
    // be let go here. The rest is reset on each call, so switching on while already on drops the
    // field plan and the stuck timers too.
    if (enabled_ && !on) {
        letGo(world_);
    }
    enabled_ = on;
    phase_ = Phase::Waiting;
    fieldPlanned_ = false;
    stuckFor_ = reverseFor_ = 0;
}

std::string Autopilot::describe() const {
    if (!enabled_) {
        return "off";
    }
    switch (phase_) {
    case Phase::Waiting:
        return "on waiting";
    case Phase::FollowArrow:
        return "on following the arrow";
    case Phase::Field:
        return "on working the field";
    case Phase::Stopping:
        return "on stopping at a button";
    case Phase::Finished:
        return "on level over";
    }
    return "on";
}

void Autopilot::input(World& w) {
    // With time stopped the held pedals are left as they are, so they are still down when play
    // resumes.
    if (!enabled_ || w.time().timeScale() == 0) {
        return;
    }
    DrivingKit* kit = DrivingKit::find(w);
    Vehicle* vehicle = kit ? kit->activeVehicle() : nullptr;
    GameLogic* logic = w.findObjectOfType<GameLogic>();
    if (logic && logic->onceTimeComp) {
        letGo(w);
        phase_ = Phase::Finished;
        return;
    }
    if (!vehicle || !logic) {
        letGo(w);
        phase_ = Phase::Waiting;
        return;
    }

    // A button on offer: stop there and tap it.
    Object* button = offered(logic->attachButton);
    if (!button) {
        button = offered(logic->DEattachButton);
    }
    if (button) {
        phase_ = Phase::Stopping;
        // The test ignores direction, so slow backward rolling counts as well. The tap is repeated
        // on later frames for as long as a button is still offered.
        if (std::abs(vehicle->forwardSpeed()) < kStandstill) {
            tap(w, *button);
        } else {
            stop(w, *vehicle);
        }
        return;
    }

    combinerScript* implement = implementOf(*vehicle);
    if (implement && implement->IsMachineAttached && !combinerScript::flags(w).onceTime) {
        phase_ = Phase::Field;
        if (!fieldPlanned_) {
            planField(w, *vehicle);
        }
        const Aim aim = field_.aim(ground(vehicle->transform().position()), kFieldLookahead);
        // This frame still drives to the point just returned; the new plan is made on the next
        // call that reaches this case.
        if (aim.finished) {
            fieldPlanned_ = false; // pieces missed: plan again over what is left
        }
        drive(w, *vehicle, aim.point, aim.speed, false);
        return;
    }
    fieldPlanned_ = false;

    LookAtGuide* arrow = implement ? implement->ArrowguideScript.get() : nullptr;
    if (arrow && arrow->object().activeInHierarchy() && arrow->RealTarget) {
        phase_ = Phase::FollowArrow;
        const Vec2 target = ground(arrow->RealTarget->transform().position());
        float speed = kCruise;
        const auto& stops = arrow->toStopPoint;
        // The wanted speed falls with distance: 5 units away gives 4 + 1.2 * 5 = 10 km/h, and from
        // about 8.3 units the cruise cap applies. It never drops below 4, so the vehicle keeps
        // rolling until another case takes over, and drive() still watches for it being stuck.
        if (std::find(stops.begin(), stops.end(), arrow->index()) != stops.end()) {
            // Where the level wants it to stop: arrive slowly.
            speed =
                std::min(kCruise, 4 + 1.2f * groundDistance(target, ground(vehicle->transform().position())));
        }
        drive(w, *vehicle, target, speed, false);
        return;
    }
    phase_ = Phase::Waiting;
    stop(w, *vehicle);
}

void Autopilot::planField(World& w, Vehicle& vehicle) {
    fieldPlanned_ = true;
    std::vector<Vec2> pieces;
    GameLogic* logic = w.findObjectOfType<GameLogic>();
    if (logic && logic->AllTriigerForProgrss && logic->AllTriigerForProgrss->activeInHierarchy()) {
        for (const auto& piece : logic->AllTriigerForProgrss->children()) {
            // Only pieces that are still active themselves go into the path, so planning again
            // covers just the remainder.
            if (piece->activeSelf()) {
                pieces.push_back(ground(piece->transform().position()));
            }
        }
    }
    const Vec2 here = ground(vehicle.transform().position());
    // The entry gate is preferred, then the exit gate, then the vehicle's own position. planSweep
    // is told separately whether an entry gate was found, as the point alone does not show it.
    Object* entry = activeZone(w, furrowdale::zones::kEntryGate);
    Object* gate = entry ? entry : activeZone(w, furrowdale::zones::kExitGate);
    const Vec2 gateAt = gate ? ground(gate->transform().position()) : here;
    field_.setPath(planSweep(pieces, gateAt, entry != nullptr, here));
}

void Autopilot::drive(World& w, Vehicle& vehicle, Vec2 aim, float speed, bool reverse) {
    const float dt = w.time().deltaTime();
    const float now = vehicle.forwardSpeed();
    // Backing up overrides the aim until its time runs out: 1.5 s is about 90 calls at 60 frames a
    // second. The brake pedal is what drives the vehicle backwards here.
    if (reverseFor_ > 0) {
        reverseFor_ -= dt;
        apply(w, {false, true, reverseSteer_});
        return;
    }
    const Vec3 f = vehicle.transform().forward();
    // The steering limit moves from steerAngle at rest to steerAngleAtTopSpeed at full speed,
    // halfway between them at half speed. The floor of 1 prevents a division by zero.
    const float share = std::clamp(std::abs(now) / std::max(vehicle.topSpeed, 1.0f), 0.0f, 1.0f);
    const float lock = lerp(vehicle.steerAngle, vehicle.steerAngleAtTopSpeed, share);
    float steer = pursuitSteer(ground(vehicle.transform().position()), unit({f.x, f.z}), aim,
                               wheelbaseOf(vehicle), lock);
    // For example 0.26 * 32 = 8.32 rounds to 8, giving 0.25. Smaller changes vanish in the
    // rounding, so apply() sees an equal value and sends no new steering.
    steer = std::round(steer * kSteerSteps) / kSteerSteps;
    if (reverse) {
        steer = -steer;
    }

    Pedals want{false, false, steer};
    // At a wanted 14 km/h the throttle goes down below 12.5 and the brake above 15.5. Between them
    // both are up and the vehicle coasts, which stops the pedals from flickering.
    if (now < speed - kSlack) {
        want.throttle = true;
    } else if (now > speed + kSlack && now > kStandstill) {
        want.brake = true;
    }
    // Wedged against something: back up a little, wheels the other way.
    if (speed > 3 && std::abs(now) < 1.0f) {
        stuckFor_ += dt;
        // Crawling must last over 2 s of driving without a break, as one faster frame clears the
        // count. Backing up starts with the next call. Straight wheels are swapped for full
        // steering, so the vehicle does not just return along the same line.
        if (stuckFor_ > kStuckAfter) {
            stuckFor_ = 0;
            reverseFor_ = kBackUpFor;
            reverseSteer_ = steer == 0 ? 1.0f : -steer;
        }
    } else {
        stuckFor_ = 0;
    }
    apply(w, want);
}

void Autopilot::stop(World& w, Vehicle& vehicle) {
    const float now = vehicle.forwardSpeed();
    // Steering stays as it was while stopping. Within 0.75 km/h of rest both pedals come up, so
    // the vehicle is not pushed past zero the other way.
    Pedals want{false, false, held_.steer};
    if (now > kStandstill / 2) {
        want.brake = true;
    } else if (now < -kStandstill / 2) {
        want.throttle = true; // rolling backwards: the gas brakes first
    }
    apply(w, want);
}

void Autopilot::apply(World& w, const Pedals& want) {
    InputState& input = InputState::install(w);
    const long frame = w.time().frameCount();
    auto say = [&](const std::string& action) {
        if (onAction) {
            onAction(frame, action);
        }
    };
    // Only changes are sent, each reported to onAction just after it is made. Steering can be
    // compared exactly because drive() rounds it to fixed steps.
    if (want.throttle != held_.throttle) {
        if (want.throttle) {
            input.hold("throttle", InputSource::Script, kToken);
            say("hold throttle");
        } else {
            input.release("throttle", InputSource::Script, kToken);
            say("release throttle");
        }
    }
    if (want.brake != held_.brake) {
        if (want.brake) {
            input.hold("brake", InputSource::Script, kToken);
            say("hold brake");
        } else {
            input.release("brake", InputSource::Script, kToken);
            say("release brake");
        }
    }
    if (want.steer != held_.steer) {
        input.setAxis("steer", want.steer, InputSource::Script, kToken);
        say("steer " + steerText(want.steer));
    }
    held_ = want;
}

void Autopilot::letGo(World& w) {
    // Released pedals and centred steering are the defaults, so calling this again with nothing
    // held sends nothing.
    apply(w, Pedals{});
}

void Autopilot::tap(World& w, Object& button) {
    // Letting go first puts the release lines ahead of the click in the recorded actions. The
    // click is recorded only if the event system accepted it.
    letGo(w);
    if (EventSystem::of(w).click(button) && onAction) {
        onAction(w.time().frameCount(), "click " + button.path());
    }
}

void addAutopilotCommands(Driver& driver, World& world) {
    // The command keeps a reference to the world, which must outlive it. Without an argument it
    // still installs the autopilot but leaves its setting alone, so a first bare call answers "ok
    // off".
    driver.add("autopilot", [&world](const std::vector<std::string>& a) -> std::string {
        if (a.size() > 1 || (a.size() == 1 && a[0] != "on" && a[0] != "off")) {
            return "error usage: autopilot [on|off]";
        }
        Autopilot& pilot = Autopilot::install(world);
        if (a.size() == 1) {
            pilot.setEnabled(a[0] == "on");
        }
        return "ok " + pilot.describe();
    });
}

} // namespace furrow::app
