#include "app/autopilot/HarvestPlayer.h"

#include "app/autopilot/FieldSweep.h"
#include "app/autopilot/Hands.h"
#include "app/autopilot/LevelScan.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/kit/DrivingKit.h"
#include "engine/kit/Vehicle.h"
#include "engine/physics/BoxCollider.h"
#include "game/fieldwork/HarvesterTest.h"
#include "game/fieldwork/ScriptForDropping.h"
#include "game/fieldwork/Zones.h"
#include "game/play/GameLogic.h"

#include <cmath>
#include <optional>

namespace furrow::app {

namespace {

using furrowdale::HarvesterTest;
namespace zones = furrowdale::zones;

constexpr float kCruise = 14; // km/h on the way between places
constexpr float kCutLookahead = 5;
constexpr float kTruckLookahead = 4;
// How far short of the truck's middle the spout may stop, in metres along the truck.
constexpr float kSpoutSlack = 0.6f;

// The sweep of a harvester: lanes a little narrower than its header, so neighbouring lanes
// overlap, and lane ends far enough out for the header, which runs ahead of the machine, to
// clear the last row before it turns.
SweepSettings harvestSweep() {
    SweepSettings s;
    s.laneWidth = 4.8f;
    s.laneSpeed = 10;
    s.turnSpeed = 7;
    s.approachSpeed = 10;
    s.minTurnDiameter = 12;
    s.overrun = 3;
    s.approachDistance = 10;
    return s;
}

Vehicle* activeVehicle(World& w) {
    DrivingKit* kit = DrivingKit::find(w);
    return kit ? kit->activeVehicle() : nullptr;
}

HarvesterTest* harvestOf(Vehicle& vehicle) {
    return vehicle.object().getComponent<HarvesterTest>();
}

Vec2 unit(Vec2 v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y);
    return l > 1e-6f ? v * (1.0f / l) : Vec2{0, 1};
}

// The corn still standing, as a player sees it: stalks whose cut has not begun.
void standingStalks(const Object& o, std::vector<Vec2>& out) {
    if (!o.activeInHierarchy()) {
        return;
    }
    if (o.tag() == zones::kCornTag) {
        const auto* fall = o.getComponent<Animator>();
        if (!fall || !fall->enabled()) {
            out.push_back(ground(o.transform().position()));
        }
        return;
    }
    for (const auto& child : o.children()) {
        standingStalks(*child, out);
    }
}

// The truck's loading zone and the middle of its box, on the ground plane.
struct TruckZone {
    Vec2 middle;
    Vec2 forward;
};
std::optional<TruckZone> truckZone(World& w) {
    Object* zone = activeZone(w, zones::kTruckZone);
    if (!zone) {
        return std::nullopt;
    }
    const Transform& z = zone->transform();
    Vec3 centre = z.position();
    if (auto* box = zone->getComponent<BoxCollider>()) {
        centre = centre + z.rotation() * box->center();
    }
    const Vec3 f = z.forward();
    return TruckZone{ground(centre), unit({f.x, f.z})};
}

// Close enough to the middle of the truck, along it, for the grain to land in it: the zone's
// word comes as soon as the spout touches its edge.
bool spoutOverTruckMiddle(World& w, Vehicle& vehicle) {
    auto zone = truckZone(w);
    auto* spout = vehicle.object().getComponentInChildren<furrowdale::ScriptForDropping>();
    if (!zone || !spout) {
        return true;
    }
    const Vec2 d = ground(spout->transform().position()) - zone->middle;
    return d.x * zone->forward.x + d.y * zone->forward.y > -kSpoutSlack;
}

} // namespace

bool HarvestPlayer::wants(World& w) {
    Vehicle* vehicle = activeVehicle(w);
    return vehicle && harvestOf(*vehicle) && levelLogic(w);
}

void HarvestPlayer::reset() {
    phase_ = Phase::Cutting;
    planned_ = false;
    cutPlans_ = 0;
    driver_.reset();
}

std::string HarvestPlayer::describe() const {
    switch (phase_) {
    case Phase::Cutting:
        return "cutting the corn";
    case Phase::ToTruck:
        return "driving up to the truck";
    case Phase::Dropping:
        return "unloading the grain";
    case Phase::ToFinish:
        return "driving to the finish";
    }
    return "harvesting";
}

void HarvestPlayer::play(World& w, Hands& hands) {
    Vehicle& vehicle = *activeVehicle(w);
    HarvesterTest& harvest = *harvestOf(vehicle);
    const auto& stages = HarvesterTest::flags(w);

    if (!harvest.onceTime) {
        if (phase_ != Phase::Cutting) {
            phase_ = Phase::Cutting;
            planned_ = false;
        }
        if (!planned_) {
            planCut(w, vehicle, harvest);
        }
        follow(w, hands, vehicle, kCutLookahead);
        return;
    }

    if (!stages.eventbool[1]) {
        if (phase_ != Phase::ToTruck) {
            phase_ = Phase::ToTruck;
            planned_ = false;
        }
        if (stages.InTiggerOfDropSeed && spoutOverTruckMiddle(w, vehicle)) {
            // The spout is over the truck: stand still, then press drop.
            Object* drop = offered(harvest.DropButton);
            if (drop && std::abs(vehicle.forwardSpeed()) < GroundDriver::kStandstill) {
                hands.letGo();
                hands.tap(*drop);
            } else {
                driver_.stop(hands, vehicle);
            }
            return;
        }
        if (!planned_) {
            planTruck(w, vehicle);
        }
        follow(w, hands, vehicle, kTruckLookahead);
        return;
    }

    // The grain pours until the finish is shown.
    if (harvest.LastDrive && !harvest.LastDrive->activeInHierarchy()) {
        phase_ = Phase::Dropping;
        hands.letGo();
        return;
    }
    phase_ = Phase::ToFinish;
    if (Object* finish = activeZone(w, zones::kFinish)) {
        driver_.drive(w, hands, vehicle, ground(finish->transform().position()), kCruise);
    } else {
        driver_.stop(hands, vehicle);
    }
}

void HarvestPlayer::follow(World& w, Hands& hands, Vehicle& vehicle, float lookahead) {
    const Aim aim = path_.aim(ground(vehicle.transform().position()), lookahead);
    if (aim.finished) {
        planned_ = false; // at the end without getting there: plan again from here
    }
    driver_.drive(w, hands, vehicle, aim.point, aim.speed);
}

void HarvestPlayer::planCut(World& w, Vehicle& vehicle, const HarvesterTest& harvest) {
    planned_ = true;
    std::vector<Vec2> stalks;
    for (const auto& crop : harvest.TotalCropsAll) {
        if (crop) {
            standingStalks(*crop, stalks);
        }
    }
    const Vec2 here = ground(vehicle.transform().position());
    // The first time in through the field's marker, later from wherever it is.
    Object* marker = cutPlans_ == 0 ? activeZone(w, zones::kFieldMarker) : nullptr;
    const Vec2 gate = marker ? ground(marker->transform().position()) : here;
    path_.setPath(planSweep(stalks, gate, marker != nullptr, here, harvestSweep()));
    ++cutPlans_;
}

// Up alongside the truck, heading the way it heads, to where the spout is over the middle of its
// loading zone.
void HarvestPlayer::planTruck(World& w, Vehicle& vehicle) {
    planned_ = true;
    auto zone = truckZone(w);
    auto* spout = vehicle.object().getComponentInChildren<furrowdale::ScriptForDropping>();
    if (!zone || !spout) {
        path_.setPath({});
        return;
    }
    const Vec2 f = zone->forward;
    const Vec2 right{f.y, -f.x};
    // The spout's place on the machine, on the ground plane (x right, z forward).
    const Transform& v = vehicle.transform();
    const Vec3 off = v.rotation().inverse() * (spout->transform().position() - v.position());
    const Vec2 at = zone->middle - right * off.x - f * off.z;
    // From where it is, so the way there is followed from its start and not cut short across.
    path_.setPath(
        {{ground(v.position()), 10}, {at - f * 30, 9}, {at - f * 14, 6}, {at - f * 4, 4}, {at + f * 4, 3}});
}

} // namespace furrow::app
