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

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? normalize(p->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? furrow::scale(p->lossyScale(), localScale_) : localScale_;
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
    return position() + rotation() * furrow::scale(lossyScale(), local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 v = rotation().inverse() * (world - position());
    auto safeDiv = [](float a, float b) {
        return b != 0 ? a / b : 0.0f;
    };
    return {safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z)};
}

void Transform::lookAt(Vec3 worldPoint, Vec3 up) {
    Vec3 dir = worldPoint - position();
    if (length(dir) < 1e-6f) {
        return;
    }
    setRotation(Quat::lookRotation(dir, up));
}

} // namespace furrow
