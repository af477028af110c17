/*
 * Casts a wheel's ray through the physics world and hands the nearest solid hit back in the form
 * Bullet's raycast vehicle expects. The filter drops unwanted objects before they are tested, so a
 * trigger above the ground can't hide it.
 */
#include "engine/kit/WheelRaycaster.h"

#include "engine/physics/BulletAccess.h"

namespace furrow {

namespace {

struct SolidGround final : btCollisionWorld::ClosestRayResultCallback {
    SolidGround(const btVector3& from, const btVector3& to, const btRigidBody& self)
        : ClosestRayResultCallback(from, to), self(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Bullet's own group and mask test still applies after the solid check.
        return isSolidObstacle(*object, &self) && ClosestRayResultCallback::needsCollision(proxy);
    }

    const btRigidBody& self;
};

} // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    SolidGround ground(from, to, self_);
    world_.rayTest(from, to, ground);
    // On a miss, result is left as the caller passed it.
    if (!ground.hasHit()) {
        return nullptr;
    }
    result.m_hitPointInWorld = ground.m_hitPointWorld;
    result.m_hitNormalInWorld = ground.m_hitNormalWorld.normalized();
    result.m_distFraction = ground.m_closestHitFraction;
    // The vehicle only checks for non-null; the wheel always pushes against fixed ground.
    return const_cast<btCollisionObject*>(ground.m_collisionObject);
}

} // namespace furrow
