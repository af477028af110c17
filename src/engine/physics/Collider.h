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
// or an ancestor and moves with it; without one it is static. Fields are plain and may be written
// at any time: the physics world picks changes up at the next step.
class Collider : public Component {
  public:
    Collider() = default;
    Collider(const Collider& other);

    // Reports overlaps (onTrigger...) instead of colliding.
    bool isTrigger = false;
    // Offset of the shape in the object's local space.
    Vec3 center;

    // The rigid body this collider moves with, or null while it is static or not in a world.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape shape() const = 0;
    // Whether shape() would still give `built`; checked every step, so shapes override it cheaply.
    virtual bool hasShape(const ColliderShape& built) const { return shape() == built; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsBackend;
    ColliderSlot* slot_ = nullptr;
    std::uint32_t serial_ = 0; // stable order key for contact events, given on first registration
};

} // namespace furrow
