#pragma once
// Direct Bullet access for engine modules that build on the physics world (the driving kit).
// Game code never includes this.

#include <btBulletDynamicsCommon.h>

namespace furrow {

class PhysicsWorld;
class Rigidbody;

// Something bound to a Bullet body (a raycast vehicle). Told before the body goes away, so it can
// let go of it first.
class BodyAttachment {
  public:
    virtual ~BodyAttachment() = default;
    virtual void bodyGone() = 0;
};

btDiscreteDynamicsWorld& bulletWorld(PhysicsWorld& physics);
// The body of a registered Rigidbody with its pending shape and settings applied; null when the
// component is not in a physics world.
btRigidBody* bulletBody(Rigidbody& rigidbody);
void attachToBody(Rigidbody& rigidbody, BodyAttachment& attachment);
void detachFromBody(Rigidbody& rigidbody, BodyAttachment& attachment);
// The body never falls asleep (a vehicle must answer its controls at once).
void keepAwake(Rigidbody& rigidbody);
// True for objects that stop wheels and rays: solid (not a trigger) and not part of `self`.
bool isSolidObstacle(const btCollisionObject& object, const btRigidBody* self);

} // namespace furrow
