/*
 * Each call to play picks one job by a fixed priority: stop and tap an offered button, else work
 * the field while an implement is attached, else follow the arrow, else stand still. Movement goes
 * out through the GroundDriver and taps through Hands. The field path is planned once and kept
 * until its follower reports the end or field work gives way to the arrow or to waiting.
 */
#include "app/autopilot/CultivationPlayer.h"

#include "app/autopilot/Hands.h"
#include "app/autopilot/LevelScan.h"
#include "engine/core/World.h"
#include "engine/kit/DrivingKit.h"
#include "engine/kit/Vehicle.h"
#include "game/fieldwork/LookAtGuide.h"
#include "game/fieldwork/TractorAddOnScript.h"
#include "game/fieldwork/Zones.h"
#include "game/fieldwork/combinerScript.h"
#include "game/play/GameLogic.h"

#include <algorithm>
#include <cmath>

namespace furrow::app {

namespace {

using furrowdale::combinerScript;
using furrowdale::GameLogic;
using furrowdale::LookAtGuide;

constexpr float kCruise = 14; // km/h on the way between places
constexpr float kFieldLookahead = 4;

Vehicle* activeVehicle(World& w) {
    DrivingKit* kit = DrivingKit::find(w);
    return kit ? kit->activeVehicle() : nullptr;
}

combinerScript* implementOf(Vehicle& vehicle) {
    auto* addOn = vehicle.object().getComponent<furrowdale::TractorAddOnScript>();
    return addOn ? addOn->combinerCode.get() : nullptr;
}

} // namespace

// play dereferences the vehicle and the level logic without a check, so it may run only while this
// holds.
bool CultivationPlayer::wants(World& w) {
    return activeVehicle(w) && levelLogic(w);
}

void CultivationPlayer::reset() {
    phase_ = Phase::Waiting;
    fieldPlanned_ = false;
    driver_.reset();
}

std::string CultivationPlayer::describe() const {
    switch (phase_) {
    case Phase::Waiting:
        return "waiting";
    case Phase::FollowArrow:
        return "following the arrow";
    case Phase::Field:
        return "working the field";
    case Phase::Stopping:
        return "stopping at a button";
    }
    return "playing";
}

void CultivationPlayer::play(World& w, Hands& hands) {
    Vehicle& vehicle = *activeVehicle(w);
    GameLogic& logic = *levelLogic(w);

    // A button on offer: stop there and tap it.
    Object* button = offered(logic.attachButton);
    if (!button) {
        button = offered(logic.DEattachButton);
    }
    if (button) {
        phase_ = Phase::Stopping;
        // A button can be tapped once the speed is under 1.5 km/h in either direction. Pedals and
        // steering are released first, so nothing stays held while the level reacts to the tap.
        if (std::abs(vehicle.forwardSpeed()) < GroundDriver::kStandstill) {
            hands.letGo();
            hands.tap(*button);
        } else {
            driver_.stop(hands, vehicle);
        }
        return;
    }

    combinerScript* implement = implementOf(vehicle);
    if (implement && implement->IsMachineAttached && !combinerScript::flags(w).onceTime) {
        phase_ = Phase::Field;
        if (!fieldPlanned_) {
            planField(w, vehicle);
        }
        const Aim aim = field_.aim(ground(vehicle.transform().position()), kFieldLookahead);
        // The last aim is still driven on this call; clearing the flag makes the next field call
        // plan afresh from the pieces then left.
        if (aim.finished) {
            fieldPlanned_ = false; // pieces missed: plan again over what is left
        }
        driver_.drive(w, hands, vehicle, aim.point, aim.speed);
        return;
    }
    // Outside field work the old path is dropped, so the next stretch starts from the pieces and
    // position of that moment.
    fieldPlanned_ = false;

    LookAtGuide* arrow = implement ? implement->ArrowguideScript.get() : nullptr;
    if (arrow && arrow->object().activeInHierarchy() && arrow->RealTarget) {
        phase_ = Phase::FollowArrow;
        const Vec2 target = ground(arrow->RealTarget->transform().position());
        float speed = kCruise;
        const auto& stops = arrow->toStopPoint;
        // At 5 m this gives 4 + 6 = 10 km/h; beyond about 8.3 m the cruise cap of 14 applies, and
        // the 4 keeps it rolling right up to the target.
        if (std::find(stops.begin(), stops.end(), arrow->index()) != stops.end()) {
            // Where the level wants it to stop: arrive slowly.
            speed =
                std::min(kCruise, 4 + 1.2f * groundDistance(target, ground(vehicle.transform().position())));
        }
        driver_.drive(w, hands, vehicle, target, speed);
        return;
    }
    phase_ = Phase::Waiting;
    driver_.stop(hands, vehicle);
}

void CultivationPlayer::planField(World& w, Vehicle& vehicle) {
    fieldPlanned_ = true;
    const std::vector<Vec2> pieces = fieldPiecesLeft(w);
    const Vec2 here = ground(vehicle.transform().position());
    // An active entry gate is driven through. Without one, the exit gate, or failing that the
    // vehicle's own place, only settles which way the lanes run.
    Object* entry = activeZone(w, furrowdale::zones::kEntryGate);
    Object* gate = entry ? entry : activeZone(w, furrowdale::zones::kExitGate);
    const Vec2 gateAt = gate ? ground(gate->transform().position()) : here;
    field_.setPath(planSweep(pieces, gateAt, entry != nullptr, here));
}

} // namespace furrow::app
