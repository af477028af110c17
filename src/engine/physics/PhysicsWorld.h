#pragma once

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace furrow {

class Collider;
class Component;
class Object;
class PhysicsBackend;
class Rigidbody;
class World;
struct TriangleMesh;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider moves with; null when static
    Object* object() const;
};

enum class QueryTriggers { Hit, Ignore };

// The physics engine service of a World: rigid bodies, colliders and contacts on Bullet. Each
// physicsStep is one step of exactly Time::kFixedStep; the World calls it after every behaviour's
// fixedUpdate, as many times as are due (none while the time scale is 0). A step takes in what
// game code changed (moved transforms, written fields), simulates, writes the poses of moving
// bodies back to their transforms and sends the contact events of the step.
class PhysicsWorld final : public WorldSystem {
  public:
    static constexpr float kMaxRayDistance = 10000.0f;
    // Solid colliders count as touching within this gap, so resting contact does not flicker;
    // triggers only while they overlap.
    static constexpr float kContactOffset = 0.01f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Installs the service and its frame hooks once per World; later calls return it.
    static PhysicsWorld& install(World& world);
    static PhysicsWorld* find(World& world);

    Vec3 gravity() const;
    void setGravity(Vec3 acceleration);

    // The nearest collider along the ray, if any within maxDistance. `direction` need not be unit.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kMaxRayDistance,
                                      QueryTriggers triggers = QueryTriggers::Hit);

    // Resolves MeshCollider mesh names to triangles (the renderer's meshes, generated ground).
    using MeshLookup = std::function<std::shared_ptr<const TriangleMesh>(const std::string& name)>;
    void setMeshLookup(MeshLookup lookup);

    // Steps taken; inside contact callbacks, the number of the current step.
    long steps() const { return steps_; }
    // Collider pairs touching after the last step.
    std::size_t touchingPairs() const;
    // Pairs of Bullet objects whose boxes overlap and that may touch: what the groups let through.
    std::size_t candidatePairs() const;

    void physicsStep(World& world, float step) override;

    PhysicsBackend& backend() { return *backend_; }
    // A physics component in a World without this service says so once per enable.
    static void reportMissing(const Component& component);

  private:
    std::unique_ptr<PhysicsBackend> backend_;
    long steps_ = 0;
};

} // namespace furrow
