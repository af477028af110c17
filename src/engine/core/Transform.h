#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace furrow {

class Object;
class TransformChanges;

// Position, rotation and scale of an object relative to its parent. The hierarchy itself (parent
// and ordered children) lives on Object; this class reads it to compose world values.
class Transform {
  public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);

    // Local Euler angles in degrees, each in [0, 360).
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    void translate(Vec3 delta) { setPosition(position() + delta); }
    // Rotates about the object's own axes by Euler degrees.
    void rotate(Vec3 degrees) { setLocalRotation(normalize(localRotation_ * Quat::euler(degrees))); }
    void lookAt(Vec3 worldPoint, Vec3 up = Vec3::up());

    // Grows whenever this transform or an ancestor's is written; systems that mirror transforms
    // (physics bodies, render instances) compare it to notice moves made by game code.
    std::uint64_t version() const;

    // Systems that mirror this transform mark it, so that a walk over a moved subtree (see
    // TransformChanges) can pass over everything nobody mirrors.
    void addWatcher() { ++watchers_; }
    void removeWatcher() { --watchers_; }
    bool watched() const { return watchers_ > 0; }

  private:
    friend class TransformChanges;
    void touch();
    TransformChanges& changes() const;
    // Brings the world values below up to date with the parent chain and returns version().
    std::uint64_t refreshWorld() const;

    Object* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::one();
    std::uint64_t version_ = 0;
    std::int32_t changeIndex_ = -1; // place in the world's TransformChanges, -1 when not in it
    std::uint32_t watchers_ = 0;

    // World values as last composed, valid while version() equals worldStamp_: stamps only grow
    // and reparenting writes the transform, so any change on the path to the root shows.
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_ = Vec3::one();
    mutable std::uint64_t worldStamp_ = kNoStamp;
    static constexpr std::uint64_t kNoStamp = ~std::uint64_t{0};
};

} // namespace furrow
