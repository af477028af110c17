#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>

namespace furrow {

class Rigidbody;
struct ColliderSlot;
struct TriangleMesh;

// The geometry a collider asks for, in its object's local space before scale. Plain data, so the
// physics world can tell when a field changed and the Bullet shape needs building again.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 center;
    Vec3 size = Vec3::one(); // box
    float radius = 0.5f;     // sphere, capsule
    float height = 2.0f;     // capsule, end to end
    int axis = 1;            // capsule: 0 x, 1 y, 2 z
    std::shared_ptr<const TriangleMesh> mesh;
    bool operator==(const ColliderShape&) const = default;
};

// Base of the collider shapes. A collider belongs to the nearest enabled Rigidbody on its object
// or an ancestor and moves with it; without one it is static. Its settings are written through
// setters, which tell the physics world: a static field of hundreds of pieces then costs nothing
// per step, and a change is picked up at the next step.
class Collider : public Component {
  public:
    Collider() = default;
    Collider(const Collider& other);

    // Reports overlaps (onTrigger...) instead of colliding.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Offset of the shape in the object's local space.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);

    // The rigid body this collider moves with, or null while it is static or not in a world.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape shape() const = 0;

  protected:
    void onEnable() override;
    void onDisable() override;
    // Shape settings changed: rebuilt at the next step.
    void changed();

  private:
    friend class PhysicsBackend;
    bool isTrigger_ = false;
    Vec3 center_;
    ColliderSlot* slot_ = nullptr;
    std::uint32_t serial_ = 0; // stable order key for contact events, given on first registration
};

} // namespace furrow
