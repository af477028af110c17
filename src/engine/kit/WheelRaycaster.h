#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>
#include <btBulletDynamicsCommon.h>

namespace furrow {

// Finds the ground under a wheel. Bullet's own raycaster takes the nearest hit of any kind and
// treats a trigger as no ground, so wheels lose the ground over field pieces; this one passes
// through triggers and through the vehicle's own parts to the first solid surface.
class WheelRaycaster final : public btVehicleRaycaster {
  public:
    WheelRaycaster(btCollisionWorld& world, const btRigidBody& self) : world_(world), self_(self) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

  private:
    btCollisionWorld& world_;
    const btRigidBody& self_;
};

} // namespace furrow
