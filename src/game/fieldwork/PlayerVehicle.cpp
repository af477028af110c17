/*
 * Reaches the player's vehicle through the driving kit, looked up afresh on each call, so a change
 * of active vehicle needs no update here.
 */
#include "game/fieldwork/PlayerVehicle.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/kit/DrivingKit.h"
#include "engine/kit/Vehicle.h"

namespace furrowdale {

furrow::Object* playerVehicle(furrow::World& world) {
    furrow::DrivingKit* kit = furrow::DrivingKit::find(world);
    return kit ? kit->activeObject() : nullptr;
}

void placePlayerVehicle(furrow::World& world, furrow::Vec3 position) {
    if (furrow::Object* vehicle = playerVehicle(world)) {
        vehicle->transform().setPosition(position);
    }
}

void stopPlayerVehicle(furrow::World& world) {
    furrow::DrivingKit* kit = furrow::DrivingKit::find(world);
    // A missing kit and a kit without an active vehicle both end up as null here.
    if (furrow::Vehicle* vehicle = kit ? kit->activeVehicle() : nullptr) {
        vehicle->setSpeed(0);
    }
}

} // namespace furrowdale
