/*
 * Keeps the tree of scene objects and the components attached to them. An object is owned through
 * a unique_ptr in its parent's child list or, for a root, in the scene's list, so changing the
 * parent is a transfer of ownership between two lists. Changes of active flag or parent store the
 * new state first and then hand the object to Lifecycle::refresh. Destruction is only queued here,
 * in the world.
 */
#include "engine/core/Object.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace furrow {

namespace {
std::uint64_t nextObjectId() {
    // Identity only; never part of game state.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
// Starts at 1, so a cache that begins with version 0 is stale at its first comparison.
std::atomic<std::uint64_t> componentSets{1};
} // namespace

std::uint64_t Object::componentSetVersion() {
    return componentSets.load(std::memory_order_relaxed);
}

void Object::componentSetChanged() {
    componentSets.fetch_add(1, std::memory_order_relaxed);
}

Object::Object(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), id_(nextObjectId()) {}

Object::~Object() = default;

World& Object::world() const {
    return scene_->world();
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    Lifecycle::refresh(*this);
}

void Object::setParent(Object* newParent, bool keepWorld) {
    if (newParent == parent_) {
        return;
    }
    // isDescendantOf counts the object itself, so this also refuses an object as its own parent.
    // With asserts compiled out, the call returns and leaves the tree unchanged.
    if (newParent && newParent->isDescendantOf(*this)) {
        assert(false && "an object cannot become its own descendant");
        return;
    }
    // Read while parent_ still names the old parent, since the world values depend on it.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();

    // Holds the ownership between the two lists. Erasing the entry without moving it out first
    // would delete this object inside its own method.
    std::unique_ptr<Object> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = scene_->release(*this);
    }
    parent_ = newParent;
    if (newParent) {
        scene_ = newParent->scene_;
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->adopt(std::move(self));
    }
    if (keepWorld) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
    } else {
        transform_.setLocalPosition(transform_.localPosition()); // parent changed: a move all the same
    }
    Lifecycle::refresh(*this);
}

std::size_t Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return i;
        }
    }
    return 0;
}

// An empty path gives this object itself. For "arm/hand" the first pass looks for "arm" and leaves
// "hand" for the second. Only the first child with a matching name is followed, so a later sibling
// of the same name is not tried.
Object* Object::findChild(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Object* next = nullptr;
        for (const auto& c : at->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        at = next;
    }
    return const_cast<Object*>(at);
}

Object* Object::findDescendant(std::string_view name) const {
    // Each child's whole subtree is searched before the next sibling, so a deep match under the
    // first child wins over the second child itself.
    for (const auto& c : children_) {
        if (c->name_ == name) {
            return c.get();
        }
        if (Object* d = c->findDescendant(name)) {
            return d;
        }
    }
    return nullptr;
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool Object::isDescendantOf(const Object& ancestor) const {
    for (const Object* o = this; o; o = o->parent_) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

Component* Object::addComponent(const TypeInfo& type) {
    auto c = type.create();
    // Set before attaching, because on an active object attachComponent passes the component to
    // Lifecycle at once.
    c->type_ = &type;
    Component* raw = c.get();
    attachComponent(std::move(c));
    return raw;
}

void Object::attachComponent(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // Taken before the move empties c. It stays valid when the vector grows, since only the
    // pointers move.
    Component& ref = *c;
    components_.push_back(std::move(c));
    componentSetChanged();
    if (activeInHierarchy_) {
        Lifecycle::refresh(ref);
    }
}

Component* Object::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_) {
        if (c->type().isA(type)) {
            return c.get();
        }
    }
    return nullptr;
}

void Object::destroy() {
    if (destroyPending_) {
        return;
    }
    // The flag lets a repeated call return early, so the object is queued once. It stays in its
    // owner's list when this method returns.
    destroyPending_ = true;
    world().toDestroyObjects_.emplace_back(this);
}

} // namespace furrow
