#include "game/fieldwork/PlayerVehicle.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/LevelKitAccess.h"

namespace furrowdale {

furrow::Object* playerVehicle(furrow::World& world) {
    LevelKitAccess* kit = findLevelKit(world);
    return kit ? kit->activeVehicle() : nullptr;
}

void placePlayerVehicle(furrow::World& world, furrow::Vec3 position) {
    if (furrow::Object* vehicle = playerVehicle(world)) {
        vehicle->transform().setPosition(position);
    }
}

void stopPlayerVehicle(furrow::World& world) {
    furrow::Object* vehicle = playerVehicle(world);
    if (!vehicle) {
        return;
    }
    if (auto* body = vehicle->getComponent<furrow::Rigidbody>()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
}

} // namespace furrowdale
