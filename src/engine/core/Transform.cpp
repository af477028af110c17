/*
 * Keeps the local pose as the source and composes world values when they are asked for. Setters
 * end in touch(), which takes a new stamp and enters the transform in the world's change list.
 * Readers go through refreshWorld(), which climbs to the root and recomposes only where the path's
 * largest stamp differs from the cached one.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"
#include "engine/core/TransformChanges.h"
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

namespace furrow {

namespace {
std::uint64_t nextStamp() {
    // A write stamp, not game state: only ever compared for change.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
} // namespace

Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Transform::~Transform() {
    // A leftover entry would point at freed memory. The list is reached through the owner and its
    // world, so both must still exist here.
    if (changeIndex_ >= 0) {
        changes().forget(*this);
    }
}

TransformChanges& Transform::changes() const {
    return owner_->world().transformChanges();
}

void Transform::touch() {
    version_ = nextStamp();
    if (changeIndex_ < 0) {
        changes().note(*this);
    }
}

std::uint64_t Transform::version() const {
    const Transform* p = parent();
    // Own stamp 5 under a parent at 9 gives 9. One counter serves all transforms, so a later write
    // anywhere on the path exceeds that.
    return p ? std::max(version_, p->version()) : version_;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = normalize(q);
    touch();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
}

std::uint64_t Transform::refreshWorld() const {
    const Transform* p = parent();
    if (!p) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        return version_;
    }
    // The parent is refreshed first because its world values are read below.
    const std::uint64_t stamp = std::max(version_, p->refreshWorld());
    if (worldStamp_ != stamp) {
        // A local (1,0,0) under an unrotated parent at (10,0,0) with scale 2 lands at (12,0,0).
        worldPosition_ =
            p->worldPosition_ + p->worldRotation_ * furrow::scale(p->worldScale_, localPosition_);
        worldRotation_ = normalize(p->worldRotation_ * localRotation_);
        worldScale_ = furrow::scale(p->worldScale_, localScale_);
        worldStamp_ = stamp;
    }
    return stamp;
}

Vec3 Transform::position() const {
    refreshWorld();
    return worldPosition_;
}

Quat Transform::rotation() const {
    refreshWorld();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    refreshWorld();
    return worldScale_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    setLocalRotation(p ? p->rotation().inverse() * world : world);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    refreshWorld();
    return worldPosition_ + worldRotation_ * furrow::scale(worldScale_, local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    refreshWorld();
    Vec3 s = worldScale_;
    Vec3 v = worldRotation_.inverse() * (world - worldPosition_);
    auto safeDiv = [](float a, float b) {
        // An axis scaled to zero has no inverse, so its coordinate becomes 0 instead of infinity
        // or NaN.
        return b != 0 ? a / b : 0.0f;
    };
    return {safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z)};
}

void Transform::lookAt(Vec3 worldPoint, Vec3 up) {
    Vec3 dir = worldPoint - position();
    // A target this close gives no usable direction, so the rotation stays as it is.
    if (length(dir) < 1e-6f) {
        return;
    }
    setRotation(Quat::lookRotation(dir, up));
}

} // namespace furrow
